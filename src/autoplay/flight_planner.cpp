#include "autoplay/flight_planner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/physics/physics_material.h"
#include "run/ring_script.h"

namespace wingle {
namespace {

// How many flights are followed at each step, and no more than `per_cell` from each stretch of
// `cell_y` in height and `cell_vy` in vertical speed, so the look-ahead keeps flights that look
// worse now but lead somewhere else. Most of the course is flown well by a few: the wide beam is
// for where the narrow one finds no flight clear of every rim and obstacle.
constexpr size_t narrow_beam = 48;
constexpr size_t wide_beam = 180;
constexpr float cell_y = 0.5f;
constexpr float cell_vy = 2.0f;
constexpr int per_cell = 2;
// Flights closer than this in height and vertical speed are taken as one.
constexpr float same_y = 0.02f;
constexpr float same_vy = 0.1f;
constexpr int max_hoops = 16;
// A pass through an opening is felt two steps later: the contact begins in the next step and
// the hoop's pull acts in the one after.
constexpr int pull_delay = 2;
// The hoop ends the run once the ball is this far past it without a pass.
constexpr float miss_distance = Ring_Script::miss_distance;
// How far from the ball's line along x a step's course reaches, past each thing's own reach.
constexpr float news_margin = 1.5f;
// How many of its last steps a plan carried on may grow again for news in sight.
constexpr size_t regrown_at_most = 12;

constexpr float off_centre_weight = 1.0f;
constexpr float clearance = 0.15f;
constexpr float clearance_weight = 0.6f;
constexpr float tap_weight = 0.002f;
// A rim touch costs the combo, and the bounce is only roughly foreseen.
constexpr float rim_weight = 30.0f;
constexpr float rim_friction = PhysicsMaterial{}.friction;
constexpr float target_weight = 0.35f;
constexpr float speed_weight = 0.01f;

// How far a shape reaches from its centre along x and along y (a turned box by its corners).
Vec2 reach_of(const Course_Shape& s) {
    if (s.type == Course_Shape::kind::circle) return {s.radius, s.radius};
    const float c = std::fabs(std::cos(s.angle * deg_to_rad)),
                n = std::fabs(std::sin(s.angle * deg_to_rad));
    return {c * s.half.x + n * s.half.y, n * s.half.x + c * s.half.y};
}

// Rounded half away from zero, as lround does, but inline: it runs for every flight at every step.
long nearest(float v) {
    return static_cast<long>(v + (v < 0 ? -0.5f : 0.5f));
}

// A slot of a table of 2^bits for a key: the product's top bits, which every bit of the key
// reaches (its low bits see only the key's low bits, and the height sits high in a node's key).
size_t slot_of(std::uint64_t key, int bits) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// The size of the tables for a layer of `nodes`: a power of two, at least 64 and twice the nodes.
int slot_bits_for(size_t nodes) {
    int bits = 6;
    while ((size_t{1} << bits) < nodes * 2) ++bits;
    return bits;
}

// Counting steps across frames: a frame that ends this close to a step boundary takes that step,
// as the engine's fixed steps do (within a microsecond).
constexpr double step_slack = 5e-5;

struct Opening {
    Course_Shape shape;
    int hoop;
};

struct Solid {
    Course_Shape shape;
    Vec2 bound;  // farther than this along x or y from its centre, the ball cannot touch it
    bool rim;    // a hoop's rim, which the ball bounces off; anything else ends the run
};

// The course as it will stand at one step ahead, near where the ball will be.
struct Step_Course {
    std::vector<Solid> solids;
    std::vector<Opening> openings;
    std::vector<float> hoop_x;  // where each hoop followed stands along x
};

struct Hoop_Track {
    const Seen_Object* seen;  // none once it is behind, passed by every flight still followed
    const SceneObject* object;
    std::vector<Course_Pose> poses;  // at each step
};

struct Node {
    Ball_State ball;
    float cost;
    int parent;
    std::uint16_t passed;
    std::uint8_t pull_in;
    bool jump;
    bool touched;  // a rim on the way here
};

// Where moving things will be is foreseen only roughly: among them the wide beam keeps more ways
// open.
bool anything_moves(const std::vector<Seen_Object>& course) {
    return std::any_of(course.begin(), course.end(), [](const Seen_Object& s) {
        return s.in_view && (s.velocity.x != 0 || s.velocity.y != 0 || s.spin != 0);
    });
}

class Planner {
  public:
    // Forgets the last plan's course but keeps its buffers, so that a plan after the first
    // seldom asks for memory.
    void prepare(const Flight_Question& q, const std::vector<Seen_Object>& course);
    // Following `width` flights a step; whether the flight planned touches no rim.
    bool run(Flight_Plan& plan, size_t width);
    // The last plan after `done` of its steps were flown as planned, looking as far ahead again;
    // false when the course is no longer as it was foreseen, or nothing safe follows.
    bool carry_on(const Flight_Question& q, const std::vector<Seen_Object>& course, int done,
                  Flight_Plan& plan);

  private:
    float nearest_news(const std::vector<Seen_Object>& course, int decided) const;
    bool leaves_flights(const Seen_Object& s, int decided) const;
    float nearest_gap(const Step_Course& at, Vec2 p) const;
    static bool followed(const Seen_Object& s, const Ball_State& ball);
    void track_hoops(const std::vector<Seen_Object>& course);
    bool follow_hoops(const std::vector<Seen_Object>& course, const Ball_State& ball, int done,
                      int decided, float beyond);
    void lay_out(const std::vector<Seen_Object>& course);
    void lay_out_step(int step, const Ball_State& drift, const std::vector<Seen_Object>& course);
    void keep_descendants(int decided);
    void drop_flown(int done);
    void grow_layers(size_t width);
    bool finish(Flight_Plan& plan);
    void grow(const Node& from, int from_index, int step, bool jump, std::vector<Node>& into);
    void bounce(Ball_State& ball, const Course_Shape& rim) const;
    void enter_openings(Node& n, const std::vector<Opening>& openings) const;
    float outlook(const Node& n, int step) const;
    static std::uint64_t key_of(const Node& n);
    void keep_best(std::vector<Node>& layer, int step, size_t width);
    void trace(int step, int index, Flight_Plan& plan);

    Flight_Question q_;
    std::vector<Hoop_Track> hoops_;  // the first hoop_count_ are this plan's
    size_t hoop_count_ = 0;
    std::vector<Step_Course> steps_;
    std::vector<Opening> openings_now_;
    std::vector<std::vector<Node>> layers_;  // the first layer_count_ are this plan's
    size_t layer_count_ = 0;
    std::vector<int> path_index_;  // the planned flight's node in each layer
    bool clean_ = false;           // the planned flight touches no rim
    // Bytes, not std::vector<bool>: set and read for every flight of a layer.
    std::vector<std::uint8_t> alive_, alive_next_;
    std::uint16_t renewed_ = 0;  // tracks given to other hoops as the plan was carried on
    std::vector<Node> start_;
    // Scratch space of keep_best.
    std::vector<int> slot_node_;
    // A slot holds something only when stamped with this step's stamp, so no clearing is needed.
    std::vector<std::uint32_t> slot_stamp_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint64_t> slot_key_;
    std::vector<std::pair<float, int>> order_;  // score and node, best first
    std::vector<Node> best_;
    std::vector<std::uint8_t> taken_;
};

void Planner::prepare(const Flight_Question& q, const std::vector<Seen_Object>& course) {
    q_ = q;
    hoop_count_ = 0;
    openings_now_.clear();
    for (Step_Course& at : steps_) {
        at.solids.clear();
        at.openings.clear();
        at.hoop_x.clear();
    }
    // Every layer a plan can fill is there before the search holds references into them, each
    // as large as a layer gets (a full beam, each flight tapping or not); a layer and `best_`
    // swap their memory, so that one is as large too, and so are keep_best's tables and marks,
    // and the poses of as many hoops as a plan follows.
    const auto horizon = static_cast<size_t>(std::max(q_.horizon, 0));
    if (layers_.size() < horizon) {
        layers_.resize(horizon);
        for (std::vector<Node>& layer : layers_) layer.reserve(2 * wide_beam);
        best_.reserve(2 * wide_beam);
        order_.reserve(2 * wide_beam);
        taken_.reserve(2 * wide_beam);
        alive_.reserve(2 * wide_beam);
        alive_next_.reserve(2 * wide_beam);
        const size_t slots = size_t{1} << slot_bits_for(2 * wide_beam);
        slot_stamp_.assign(slots, 0);
        slot_node_.resize(slots);
        slot_key_.resize(slots);
        hoops_.resize(max_hoops);
        for (Hoop_Track& h : hoops_) h.poses.reserve(horizon);
        openings_now_.reserve(4 * max_hoops);
    }
    track_hoops(course);
    lay_out(course);
}

// The hoops a plan aims at: those in view that the ball has not left behind.
bool Planner::followed(const Seen_Object& s, const Ball_State& ball) {
    return s.hoop && s.in_view && s.pose.position.x >= ball.position.x - miss_distance - 0.5f;
}

void Planner::track_hoops(const std::vector<Seen_Object>& course) {
    for (const Seen_Object& s : course) {
        if (!followed(s, q_.ball) || static_cast<int>(hoop_count_) >= max_hoops) continue;
        if (hoop_count_ == hoops_.size()) hoops_.emplace_back();
        Hoop_Track& h = hoops_[hoop_count_++];
        h.seen = &s;
        h.object = s.object.raw();
        h.poses.clear();
        h.poses.reserve(static_cast<size_t>(q_.horizon));
        for (int i = 0; i < q_.horizon; ++i) h.poses.push_back(s.at(q_.model.step * i));
    }
}

void Planner::lay_out(const std::vector<Seen_Object>& course) {
    for (const Seen_Object& s : course) {
        for (size_t h = 0; h < hoop_count_; ++h) {
            if (hoops_[h].seen != &s) continue;
            for (const Course_Shape& shape : s.openings)
                openings_now_.push_back(
                    {shape.placed(s.pose.position, s.pose.rotation), static_cast<int>(h)});
        }
    }
    // Where the ball will be along x hardly depends on the taps, so only what stands near that
    // line matters at each step.
    Ball_State drift = q_.ball;
    if (steps_.size() != static_cast<size_t>(q_.horizon)) {
        steps_.resize(static_cast<size_t>(q_.horizon));
        for (Step_Course& at : steps_) {
            at.solids.reserve(64);
            at.openings.reserve(4 * max_hoops);
            at.hoop_x.reserve(max_hoops);
        }
    }
    for (int i = 0; i < q_.horizon; ++i) {
        step_flight(q_.model, drift, false);
        lay_out_step(i, drift, course);
    }
}

void Planner::lay_out_step(int step, const Ball_State& drift,
                           const std::vector<Seen_Object>& course) {
    Step_Course& at = steps_[static_cast<size_t>(step)];
    const float t = q_.model.step * step;
    for (size_t h = 0; h < hoop_count_; ++h)
        at.hoop_x.push_back(hoops_[h].poses[static_cast<size_t>(step)].position.x);
    for (const Seen_Object& s : course) {
        if (!s.in_view) continue;
        const Course_Pose pose = s.at(t);
        if (std::fabs(pose.position.x - drift.position.x) > s.reach + q_.ball_radius + news_margin)
            continue;
        for (const Course_Shape& shape : s.solids) {
            const Course_Shape placed = shape.placed(pose.position, pose.rotation);
            const float margin = q_.ball_radius + clearance;
            const Vec2 reach = reach_of(placed);
            at.solids.push_back({placed,
                                 {reach.x + margin, reach.y + margin},
                                 s.hoop && shape.type == Course_Shape::kind::circle});
        }
        for (size_t h = 0; h < hoop_count_; ++h) {
            if (hoops_[h].seen != &s) continue;
            for (const Course_Shape& shape : s.openings)
                at.openings.push_back(
                    {shape.placed(pose.position, pose.rotation), static_cast<int>(h)});
        }
    }
}

// One more step of a flight; a flight that misses a hoop or meets an obstacle goes no further.
void Planner::grow(const Node& from, int from_index, int step, bool jump, std::vector<Node>& into) {
    Node n = from;
    n.parent = from_index;
    n.jump = jump;
    Vec2 pull = from.pull_in == 1 ? Ring_Script::pull_down + Ring_Script::nudge : Vec2{};
    if (step == 0) pull = pull + q_.pending_force;
    n.pull_in = from.pull_in > 0 ? static_cast<std::uint8_t>(from.pull_in - 1) : 0;
    step_flight(q_.model, n.ball, jump, pull);
    if (jump) n.cost += tap_weight;
    const Vec2 p = n.ball.position;

    const Step_Course& course = steps_[static_cast<size_t>(step)];
    for (size_t h = 0; h < course.hoop_x.size(); ++h) {
        if (n.passed & (1u << h)) continue;
        if (p.x - course.hoop_x[h] > miss_distance) return;
    }
    for (const Solid& s : course.solids) {
        // Most solids are out of reach, as their box tells before any distance is taken.
        const float dx = n.ball.position.x - s.shape.centre.x;
        const float dy = n.ball.position.y - s.shape.centre.y;
        if (std::fabs(dx) > s.bound.x || std::fabs(dy) > s.bound.y) continue;
        const float gap = s.shape.distance(n.ball.position) - q_.ball_radius;
        if (gap < 0.01f) {
            if (!s.rim) return;
            bounce(n.ball, s.shape);
            n.cost += rim_weight;
            n.touched = true;
        } else if (gap < clearance) {
            n.cost += clearance_weight * (clearance - gap) / clearance;
        }
    }
    enter_openings(n, course.openings);
    into.push_back(n);
}

// A touch of a round rim, roughly as the physics takes it: the ball is put back on the rim's
// edge and loses its speed into the rim and some of its speed along it.
void Planner::bounce(Ball_State& ball, const Course_Shape& rim) const {
    Vec2 out = ball.position - rim.centre;
    const float length = out.length();
    if (length <= 1e-4f) return;
    out = out * (1 / length);
    ball.position = rim.centre + out * (rim.radius + q_.ball_radius);
    const float into = ball.velocity.x * out.x + ball.velocity.y * out.y;
    if (into >= 0) return;
    ball.velocity = ball.velocity - out * into;
    const Vec2 along = ball.velocity;
    const float speed = along.length();
    if (speed > 1e-4f) {
        const float kept = std::max(0.0f, speed - rim_friction * -into) / speed;
        ball.velocity = along * kept;
    }
}

void Planner::enter_openings(Node& n, const std::vector<Opening>& openings) const {
    for (const Opening& o : openings) {
        if (n.passed & (1u << o.hoop)) continue;
        const Vec2 l = o.shape.local(n.ball.position);
        const float r = q_.centre_radius;
        if (std::fabs(l.x) > o.shape.half.x + r || std::fabs(l.y) > o.shape.half.y + r) continue;
        n.passed = static_cast<std::uint16_t>(n.passed | (1u << o.hoop));
        n.pull_in = pull_delay;
        const float off = l.y / std::max(o.shape.half.y, 0.1f);
        n.cost += off_centre_weight * off * off;
    }
}

// What is still to come after a node: the next hoop to pass, and how far the ball is from the
// height it will have there.
float Planner::outlook(const Node& n, int step) const {
    const Vec2 p = n.ball.position;
    float best_x = std::numeric_limits<float>::max();
    const Hoop_Track* next = nullptr;
    for (size_t h = 0; h < hoop_count_; ++h) {
        if (n.passed & (1u << h)) continue;
        const Course_Pose& pose = hoops_[h].poses[static_cast<size_t>(step)];
        if (pose.position.x >= best_x) continue;
        best_x = pose.position.x;
        next = &hoops_[h];
    }
    float target = 0, weight = target_weight * 0.25f;
    if (next) {
        const float ahead = std::max(0.0f, best_x - p.x);
        const float arrive = ahead / std::max(n.ball.velocity.x, 1.0f);
        target = next->seen->at(q_.model.step * static_cast<float>(step) + arrive).position.y;
        weight = target_weight / (1 + ahead / 3);
    }
    return weight * std::fabs(p.y - target) + speed_weight * std::fabs(n.ball.velocity.y);
}

std::uint64_t Planner::key_of(const Node& n) {
    const auto y = static_cast<std::uint64_t>(nearest(n.ball.position.y * (1 / same_y)) + 100000);
    const auto v = static_cast<std::uint64_t>(nearest(n.ball.velocity.y * (1 / same_vy)) + 10000);
    return (y << 40) | (v << 24) | (std::uint64_t{n.passed} << 8) | n.pull_in;
}

void Planner::keep_best(std::vector<Node>& layer, int step, size_t width) {
    // Nodes that land on the same height and speed are one: keep the cheaper.
    const int slot_bits = slot_bits_for(layer.size());
    const size_t slots = size_t{1} << slot_bits;
    if (slot_stamp_.size() < slots) {
        slot_stamp_.assign(slots, 0);
        slot_node_.resize(slots);
        slot_key_.resize(slots);
    }
    const std::uint32_t first = ++stamp_;
    size_t kept = 0;
    for (size_t i = 0; i < layer.size(); ++i) {
        const std::uint64_t key = key_of(layer[i]);
        size_t slot = slot_of(key, slot_bits);
        while (slot_stamp_[slot] == first && slot_key_[slot] != key)
            slot = (slot + 1) & (slots - 1);
        if (slot_stamp_[slot] != first) {
            slot_stamp_[slot] = first;
            slot_node_[slot] = static_cast<int>(kept);
            slot_key_[slot] = key;
            layer[kept++] = layer[i];
        } else if (layer[i].cost < layer[static_cast<size_t>(slot_node_[slot])].cost) {
            layer[static_cast<size_t>(slot_node_[slot])] = layer[i];
        }
    }
    layer.resize(kept);
    if (kept <= width) return;
    // The best by score, but no more than a few from each stretch of height and speed, so that
    // flights which look worse now yet lead elsewhere are kept too.
    order_.resize(kept);
    for (size_t i = 0; i < kept; ++i)
        order_[i] = {layer[i].cost + outlook(layer[i], step), static_cast<int>(i)};
    std::sort(order_.begin(), order_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::uint32_t second = ++stamp_;
    best_.clear();
    taken_.assign(kept, 0);
    for (size_t i = 0; i < kept && best_.size() < width; ++i) {
        const Node& n = layer[static_cast<size_t>(order_[i].second)];
        const auto y = static_cast<std::uint64_t>(nearest(n.ball.position.y * (1 / cell_y)) + 1000);
        const auto v =
            static_cast<std::uint64_t>(nearest(n.ball.velocity.y * (1 / cell_vy)) + 1000);
        const std::uint64_t cell = (y << 20) | v;
        size_t slot = slot_of(cell, slot_bits);
        while (slot_stamp_[slot] == second && slot_key_[slot] != cell)
            slot = (slot + 1) & (slots - 1);
        if (slot_stamp_[slot] != second) {
            slot_stamp_[slot] = second;
            slot_key_[slot] = cell;
            slot_node_[slot] = 0;
        }
        if (slot_node_[slot] >= per_cell) continue;
        ++slot_node_[slot];
        taken_[static_cast<size_t>(order_[i].second)] = 1;
        best_.push_back(n);
    }
    for (size_t i = 0; i < kept && best_.size() < width; ++i) {
        if (!taken_[static_cast<size_t>(order_[i].second)])
            best_.push_back(layer[static_cast<size_t>(order_[i].second)]);
    }
    layer.swap(best_);
}

bool Planner::run(Flight_Plan& plan, size_t width) {
    std::uint16_t passed = 0;
    for (size_t h = 0; h < hoop_count_; ++h) {
        if (hoops_[h].seen->scored) passed = static_cast<std::uint16_t>(passed | (1u << h));
    }
    Node root{q_.ball, 0, -1, passed, 0, false, false};
    // Already in an opening whose hoop has not seen it yet: the pull comes a step later.
    if (!steps_.empty()) enter_openings(root, openings_now_);
    layer_count_ = 0;
    start_.assign(1, root);
    grow_layers(width);
    return finish(plan);
}

// Grows the layers from the last one kept to the end of the look-ahead.
void Planner::grow_layers(size_t width) {
    for (auto step = static_cast<int>(layer_count_); step < q_.horizon; ++step) {
        const std::vector<Node>& from = step == 0 ? start_ : layers_[layer_count_ - 1];
        std::vector<Node>& next = layers_[layer_count_];
        next.clear();
        next.reserve(from.size() * 2);
        // Before a tap made now can land, the steps go as already decided.
        const bool forced = step == 0 && q_.jump_pending;
        const bool can_jump = forced || q_.reaches(step);
        for (size_t i = 0; i < from.size(); ++i) {
            const int index = static_cast<int>(i);
            if (!forced) grow(from[i], index, step, false, next);
            if (can_jump) grow(from[i], index, step, true, next);
        }
        if (next.empty()) break;
        keep_best(next, step, width);
        ++layer_count_;
    }
}

// Picks the best flight of the last layer; whether it touches no rim.
bool Planner::finish(Flight_Plan& plan) {
    plan.tap_now = false;
    plan.safe = false;
    plan.path.clear();
    plan.jumps.clear();
    if (layer_count_ == 0) {
        clean_ = true;
        return true;
    }
    const int last = static_cast<int>(layer_count_) - 1;
    const std::vector<Node>& end = layers_[layer_count_ - 1];
    int best = 0;
    float best_value = std::numeric_limits<float>::max();
    for (size_t i = 0; i < end.size(); ++i) {
        const float value = end[i].cost + outlook(end[i], last);
        if (value < best_value) {
            best_value = value;
            best = static_cast<int>(i);
        }
    }
    trace(last, best, plan);
    plan.safe = last == q_.horizon - 1;
    clean_ = !end[static_cast<size_t>(best)].touched;
    return clean_;
}

void Planner::trace(int step, int index, Flight_Plan& plan) {
    plan.path.resize(static_cast<size_t>(step + 1));
    plan.jumps.resize(static_cast<size_t>(step + 1));
    path_index_.resize(static_cast<size_t>(step + 1));
    for (int s = step; s >= 0; --s) {
        path_index_[static_cast<size_t>(s)] = index;
        const Node& n = layers_[static_cast<size_t>(s)][static_cast<size_t>(index)];
        plan.path[static_cast<size_t>(s)] = n.ball;
        plan.jumps[static_cast<size_t>(s)] = n.jump;
        index = n.parent;
    }
    const auto first = static_cast<size_t>(q_.first_free_step);
    plan.tap_now = first < plan.jumps.size() && plan.jumps[first];
}

bool Planner::carry_on(const Flight_Question& q, const std::vector<Seen_Object>& course, int done,
                       Flight_Plan& plan) {
    // The taps up to this step are made already (or not); the next is decided now.
    const int decided = done - 1 + q.first_free_step;
    const auto horizon = static_cast<size_t>(q_.horizon);
    // The flights kept were stepped with the ball as it flew then (a course that speeds up
    // changes it as it goes).
    if (q.horizon != q_.horizon || !(q.model == q_.model) || layer_count_ != horizon ||
        plan.path.size() != horizon || done < 1 || anything_moves(course))
        return false;
    const float news_from = nearest_news(course, decided);
    // The last steps, which news reaches, are laid out and grown again. News nearer than that is
    // planned for anew: the few flights that go on from the taps decided, so far back, are too
    // few to start from.
    while (layer_count_ + regrown_at_most > horizon &&
           plan.path[layer_count_ - 1].position.x + q.ball_radius + news_margin >= news_from)
        --layer_count_;
    if (plan.path[layer_count_ - 1].position.x + q.ball_radius + news_margin >= news_from ||
        static_cast<int>(layer_count_) <= std::max(decided, done))
        return false;
    Ball_State drift = plan.path[layer_count_ - 1];
    const float beyond = drift.position.x + q.ball_radius + news_margin;
    if (!follow_hoops(course, q.ball, done, decided, beyond)) return false;
    const bool was_clean = clean_;
    keep_descendants(decided);
    drop_flown(done);
    q_ = q;
    for (auto step = static_cast<int>(layer_count_); step < q_.horizon; ++step) {
        step_flight(q_.model, drift, false);
        for (size_t h = 0; h < hoop_count_; ++h) {
            Hoop_Track& track = hoops_[h];
            track.poses.push_back(track.seen ? track.seen->at(q_.model.step * step)
                                             : track.poses.back());
        }
        lay_out_step(step, drift, course);
    }
    grow_layers(narrow_beam);
    const bool clean = finish(plan);
    // A flight that now meets a rim the last plan missed may be a dead end of the narrow beam.
    return plan.safe && (clean || !was_clean);
}

// Where along x the nearest news in sight begins. An obstacle put where it comes no nearer to
// any flight kept than what that flight passed already (the course's border put ahead again,
// reaching far back along x beside the other piece of the border) changes none of them: it is
// laid out with the steps grown.
float Planner::nearest_news(const std::vector<Seen_Object>& course, int decided) const {
    float from = std::numeric_limits<float>::max();
    for (const Seen_Object& s : course) {
        if (!s.news) continue;
        const float at = s.pose.position.x - s.reach;
        if (at < from && (s.hoop || !leaves_flights(s, decided))) from = at;
    }
    return from;
}

// Whether every flight of the steps from the one decided on passes a standing obstacle farther
// than the clearance that costs, or no nearer than the nearest solid of its step: none of them
// meets it, and none would have gone otherwise.
bool Planner::leaves_flights(const Seen_Object& s, int decided) const {
    if (s.velocity.x != 0 || s.velocity.y != 0 || s.spin != 0) return false;
    const float margin = q_.ball_radius + clearance;
    for (const Course_Shape& shape : s.solids) {
        const Course_Shape placed = shape.placed(s.pose.position, s.pose.rotation);
        const Vec2 reach = reach_of(placed);
        for (auto k = static_cast<size_t>(decided); k < layer_count_; ++k) {
            for (const Node& n : layers_[k]) {
                const Vec2 d = n.ball.position - placed.centre;
                if (std::fabs(d.x) > reach.x + margin || std::fabs(d.y) > reach.y + margin)
                    continue;
                const float gap = placed.distance(n.ball.position) - q_.ball_radius;
                if (gap < clearance && gap < nearest_gap(steps_[k], n.ball.position) - 1e-4f)
                    return false;
            }
        }
    }
    return true;
}

// How far a ball at `p` is from the nearest solid of a step's course, or the clearance when none
// is nearer.
float Planner::nearest_gap(const Step_Course& at, Vec2 p) const {
    float nearest = clearance;
    for (const Solid& s : at.solids) {
        const Vec2 d = p - s.shape.centre;
        if (std::fabs(d.x) > s.bound.x || std::fabs(d.y) > s.bound.y) continue;
        nearest = std::min(nearest, s.shape.distance(p) - q_.ball_radius);
    }
    return nearest;
}

// Every hoop followed now has its track: where the plan foresaw it, or, beyond the reach of the
// plan's steps, a track no flight still followed needs (a hoop come into view, or one passed and
// put ahead again). A hoop gone from the plan's sight was passed on the way decided.
bool Planner::follow_hoops(const std::vector<Seen_Object>& course, const Ball_State& ball, int done,
                           int decided, float beyond) {
    const std::uint16_t passed =
        layers_[static_cast<size_t>(decided)][static_cast<size_t>(path_index_[decided])].passed;
    const auto free = [&](size_t h) { return !hoops_[h].seen && (passed & (1u << h)); };
    renewed_ = 0;
    for (size_t h = 0; h < hoop_count_; ++h) hoops_[h].seen = nullptr;
    for (const Seen_Object& s : course) {
        if (!followed(s, ball)) continue;
        for (size_t h = 0; h < hoop_count_; ++h) {
            const Vec2 foreseen = hoops_[h].poses[static_cast<size_t>(done)].position;
            if (hoops_[h].object == s.object.raw() && (s.pose.position - foreseen).length() < 0.05f)
                hoops_[h].seen = &s;
        }
    }
    for (const Seen_Object& s : course) {
        if (!followed(s, ball)) continue;
        size_t h = 0;
        while (h < hoop_count_ && hoops_[h].seen != &s) ++h;
        if (h < hoop_count_) continue;
        if (s.pose.position.x - s.reach <= beyond) return false;
        h = 0;
        while (h < hoop_count_ && !(free(h) && hoops_[h].object == s.object.raw())) ++h;
        if (h == hoop_count_) {
            h = 0;
            while (h < hoop_count_ && !free(h)) ++h;
        }
        if (h == hoop_count_) {
            if (static_cast<int>(hoop_count_) >= max_hoops) return false;
            if (hoop_count_ == hoops_.size()) hoops_.emplace_back();
            ++hoop_count_;
        }
        Hoop_Track& track = hoops_[h];
        track.seen = &s;
        track.object = s.object.raw();
        track.poses.resize(static_cast<size_t>(q_.horizon));
        for (int i = 0; i < q_.horizon; ++i)
            track.poses[static_cast<size_t>(i)] =
                s.at(q_.model.step * static_cast<float>(i - done));
        renewed_ = static_cast<std::uint16_t>(renewed_ | (1u << h));
    }
    for (size_t h = 0; h < hoop_count_; ++h) {
        if (!hoops_[h].seen && !(passed & (1u << h))) return false;
    }
    return true;
}

// Only the flights that go on from the steps decided are still to be had: the last layer keeps
// those alone.
void Planner::keep_descendants(int decided) {
    alive_.assign(layers_[static_cast<size_t>(decided)].size(), 0);
    alive_[static_cast<size_t>(path_index_[static_cast<size_t>(decided)])] = 1;
    for (size_t k = static_cast<size_t>(decided) + 1; k < layer_count_; ++k) {
        const std::vector<Node>& layer = layers_[k];
        alive_next_.assign(layer.size(), 0);
        for (size_t i = 0; i < layer.size(); ++i)
            alive_next_[i] = alive_[static_cast<size_t>(layer[i].parent)];
        alive_.swap(alive_next_);
    }
    std::vector<Node>& last = layers_[layer_count_ - 1];
    size_t kept = 0;
    for (size_t i = 0; i < last.size(); ++i) {
        if (alive_[i]) last[kept++] = last[i];
    }
    last.resize(kept);
    for (Node& n : last) n.passed = static_cast<std::uint16_t>(n.passed & ~renewed_);
}

// Forgets the steps flown, so that the step after the ball's place now is the first, and the
// course of the steps to be laid out again.
void Planner::drop_flown(int done) {
    const auto gone = static_cast<std::ptrdiff_t>(done);
    std::rotate(layers_.begin(), layers_.begin() + gone, layers_.end());
    std::rotate(steps_.begin(), steps_.begin() + gone, steps_.end());
    layer_count_ -= static_cast<size_t>(done);
    for (size_t i = layer_count_; i < steps_.size(); ++i) {
        steps_[i].solids.clear();
        steps_[i].openings.clear();
        steps_[i].hoop_x.clear();
    }
    for (size_t h = 0; h < hoop_count_; ++h) {
        std::vector<Course_Pose>& poses = hoops_[h].poses;
        poses.erase(poses.begin(), poses.begin() + gone);
        poses.resize(layer_count_);
    }
}

}  // namespace

int Flight_Question::steps_in_frames(int frames) const {
    return static_cast<int>(std::floor(double{phase} + frames * double{frame_steps} + step_slack));
}

bool Flight_Question::reaches(int step) const {
    if (step < first_free_step) return false;
    if (frame_steps <= 1) return true;
    for (int frames = 1;; ++frames) {
        const int at = steps_in_frames(frames);
        if (at >= step) return at == step;
    }
}

struct Flight_Planner::Impl {
    Planner planner;
};

Flight_Planner::Flight_Planner() : impl_(std::make_unique<Impl>()) {}
Flight_Planner::~Flight_Planner() = default;
Flight_Planner::Flight_Planner(Flight_Planner&&) noexcept = default;
Flight_Planner& Flight_Planner::operator=(Flight_Planner&&) noexcept = default;

void Flight_Planner::plan(const Flight_Question& q, const std::vector<Seen_Object>& course,
                          Flight_Plan& out) {
    Planner& planner = impl_->planner;
    planner.prepare(q, course);
    if (!anything_moves(course) && planner.run(out, narrow_beam) && out.safe) return;
    planner.run(out, wide_beam);
}

bool Flight_Planner::carry_on(const Flight_Question& q, const std::vector<Seen_Object>& course,
                              int done, Flight_Plan& out) {
    return impl_->planner.carry_on(q, course, done, out);
}

Flight_Plan plan_flight(const Flight_Question& q, const std::vector<Seen_Object>& course) {
    Flight_Plan plan;
    Flight_Planner().plan(q, course, plan);
    return plan;
}

}  // namespace wingle
