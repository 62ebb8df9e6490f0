/*
 * Turns the live scene into a list of hoops and obstacles with their shapes, poses and motion,
 * from which later positions are extrapolated. Each look drops objects that are gone, adds those
 * newly in view, then measures how each has moved since the last look and compares that with its
 * earlier motion. Shapes are stored relative to the object that carries them, so they serve at
 * whatever pose it takes: moving_at gives the pose, placed puts a shape there, and distance
 * measures from the placed shape.
 */
#include "autoplay/course_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "run/layers.h"
#include "run/ring_script.h"

namespace wingle {
namespace {

// Faster than this, a change of place is a jump ahead (a hoop moved on), not motion.
constexpr float teleport_speed = 40;

// The offset goes out to the world and back into the owner's unrotated frame, so a collider on a
// child ends up relative to the owner. World scale is folded into the sizes, with fabs because a
// mirrored object has a negative scale: a circle of radius 0.5 scaled by (2, -3) gets radius 1.5.
Course_Shape shape_of(const Collider& c, const SceneObject& owner) {
    const SceneObject& o = c.object();
    const Vec2 scale = o.world_scale();
    Course_Shape s;
    const Vec2 world = o.to_world(c.offset);
    s.centre = rotate(world - owner.world_position().xy(), -owner.world_rotation());
    s.angle = o.world_rotation() - owner.world_rotation();
    if (auto* circle = dynamic_cast<const CircleCollider*>(&c)) {
        s.type = Course_Shape::kind::circle;
        s.radius = circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    } else if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        s.type = Course_Shape::kind::box;
        s.half = {box->size.x * std::fabs(scale.x) / 2, box->size.y * std::fabs(scale.y) / 2};
    }
    return s;
}

// A bound that holds at every rotation: a circle of radius 0.2 centred 1.5 away reaches 1.7.
float reach_of(const Course_Shape& s) {
    return s.centre.length() + s.size();
}

void collect(const SceneObject& obj, std::vector<const Collider*>& out) {
    for (const auto& c : obj.components()) {
        if (const auto* collider = dynamic_cast<const Collider*>(c.get())) out.push_back(collider);
    }
    for (const SceneObject* child : obj.children()) {
        if (child->active_self()) collect(*child, out);
    }
}

// Starts `seen` afresh, keeping its shape lists' memory: a look tries every object not yet known.
void clear(Seen_Object& seen) {
    std::vector<Course_Shape> solids = std::move(seen.solids);
    std::vector<Course_Shape> openings = std::move(seen.openings);
    solids.clear();
    openings.clear();
    seen = Seen_Object{};
    seen.solids = std::move(solids);
    seen.openings = std::move(openings);
}

void hoop_of(SceneObject& obj, std::vector<const Collider*>& colliders, Seen_Object& seen) {
    clear(seen);
    seen.hoop = true;
    colliders.clear();
    collect(obj, colliders);
    for (const Collider* c : colliders) {
        if (c->is_trigger && (c->layer & game_layers::opening)) {
            seen.openings.push_back(shape_of(*c, obj));
        } else if (!c->is_trigger) {
            seen.solids.push_back(shape_of(*c, obj));
        }
    }
}

// Takes the object's own colliders only; children are not searched, as look tries each tagged
// object by itself.
void obstacle_of(SceneObject& obj, Seen_Object& seen) {
    clear(seen);
    for (const auto& c : obj.components()) {
        const auto* collider = dynamic_cast<const Collider*>(c.get());
        if (collider && !collider->is_trigger) seen.solids.push_back(shape_of(*collider, obj));
    }
}

}  // namespace

Course_Shape Course_Shape::placed(Vec2 at, float rotation) const {
    Course_Shape s = *this;
    s.centre = at + rotate(centre, rotation);
    s.angle = angle + rotation;
    s.cos_ = std::cos(s.angle * deg_to_rad);
    s.sin_ = std::sin(s.angle * deg_to_rad);
    return s;
}

float Course_Shape::distance(Vec2 p) const {
    if (type == kind::circle) return (p - centre).length() - radius;
    const Vec2 l = local(p);
    // For half sizes (2, 1), a point at (5, 5) in the box's axes gives out (3, 4) and distance 5;
    // one at (1.5, 0) gives (-0.5, -1) and -0.5, the depth to the nearest side.
    const Vec2 out{std::fabs(l.x) - half.x, std::fabs(l.y) - half.y};
    const Vec2 outside{std::max(out.x, 0.0f), std::max(out.y, 0.0f)};
    return outside.length() + std::min(std::max(out.x, out.y), 0.0f);
}

Course_Pose Seen_Object::moving_at(float t) const {
    Course_Pose p;
    p.rotation = pose.rotation + spin * t;
    p.position.x = pose.position.x + velocity.x * t;
    // Up and down between the heights where it was seen to turn, straight on past unknown ones.
    float y = pose.position.y, v = velocity.y;
    // With y 1, v 2, top 2, bottom 0 and t 1, the top is met after 0.5; the remaining 0.5 goes
    // down at -2 and ends at 1. Eight turns bound the work when the limits lie close together.
    for (int turns = 0; turns < 8 && v != 0; ++turns) {
        const std::optional<float>& limit =
            v > 0 ? (top ? top : top_guess) : (bottom ? bottom : bottom_guess);
        const float to_limit = limit ? (*limit - y) / v : -1;
        // A negative time means the limit already lies behind, so the object goes straight on.
        if (!limit || to_limit < 0 || to_limit >= t) break;
        y = *limit;
        t -= to_limit;
        v = -v;
    }
    p.position.y = y + v * t;
    return p;
}

course_news Course_View::look(Engine& e, float left, float right) {
    // The course moves in the physics steps, so its speeds are told over the steps between looks.
    const long now = e.time().steps();
    // Zero on the first look, and when no step has run since the last; follow then leaves the
    // speeds as they are instead of dividing by zero.
    const float dt =
        last_look_ < 0 ? 0 : static_cast<float>(now - last_look_) * GameTime::fixed_step;
    last_look_ = now;

    course_news news = course_news::none;
    sight_from_ = std::numeric_limits<float>::max();
    // Keeps the strongest news, which relies on the enum's order none, moving, sight.
    auto hear = [&](course_news n) { news = std::max(news, n); };
    // Where the nearest of the news is: news far ahead does not touch a plan that ends before it.
    auto sight_of = [&](Seen_Object& s) {
        s.news = true;
        hear(course_news::sight);
        sight_from_ = std::min(sight_from_, s.pose.position.x - s.reach);
    };
    // This comes before the loops below because they dereference s.object without a test.
    std::erase_if(seen_, [&](const Seen_Object& s) {
        SceneObject* o = s.object.get_or_null();
        return !o || o->marked_for_removal() || !o->active_in_hierarchy();
    });
    for (Seen_Object& s : seen_) s.news = false;
    auto known = [&](const SceneObject& o) {
        return std::any_of(seen_.begin(), seen_.end(),
                           [&](const Seen_Object& s) { return s.object.raw() == &o; });
    };
    auto in_view = [&](const SceneObject& o, float reach) {
        const float x = o.world_position().x;
        return x - reach <= right && x + reach >= left;
    };
    auto add = [&](SceneObject& o, Seen_Object& seen) {
        for (const Course_Shape& s : seen.solids) seen.reach = std::max(seen.reach, reach_of(s));
        for (const Course_Shape& s : seen.openings) seen.reach = std::max(seen.reach, reach_of(s));
        if (known(o) || !in_view(o, seen.reach)) return;
        seen.object = o;
        seen.pose = {o.world_position().xy(), o.world_rotation()};
        seen_.push_back(seen);
        sight_of(seen_.back());
    };
    e.each<Ring_Script>([&](Ring_Script* ring) {
        if (!known(ring->object())) {
            hoop_of(ring->object(), colliders_, candidate_);
            add(ring->object(), candidate_);
        }
    });
    e.each<Collider>([&](Collider* c) {
        SceneObject& o = c->object();
        // The first solid collider found brings in the object with its other solid ones; known
        // then keeps them from adding it again.
        if (o.tag == "gameover" && !c->is_trigger && !known(o)) {
            obstacle_of(o, candidate_);
            add(o, candidate_);
        }
    });
    for (Seen_Object& s : seen_) {
        const course_news n = follow(s, *s.object, dt);
        if (n == course_news::sight) sight_of(s);
        hear(n);
        if (s.top && s.bottom) swing_ = *s.top - *s.bottom;
    }
    // A second pass, so that a swing learnt from one object above already helps the guesses for
    // the others.
    for (Seen_Object& s : seen_) {
        guess_turns(s);
        const bool visible = in_view(*s.object, s.reach);
        if (visible && !s.in_view) sight_of(s);
        s.in_view = visible;
        if (!s.hoop) continue;
        const bool scored = s.object->component<Ring_Script>().got_point();
        // Counted only as the point appears; a hoop must be seen without it before it counts
        // again.
        if (scored && !s.scored) ++passes_;
        s.scored = scored;
    }
    return news;
}

void Course_View::guess_turns(Seen_Object& seen) const {
    seen.top_guess.reset();
    seen.bottom_guess.reset();
    if (!swing_) return;
    if (seen.bottom && !seen.top) seen.top_guess = *seen.bottom + *swing_;
    if (seen.top && !seen.bottom) seen.bottom_guess = *seen.top - *swing_;
}

course_news Course_View::follow(Seen_Object& seen, SceneObject& obj, float dt) {
    const Course_Pose now{obj.world_position().xy(), obj.world_rotation()};
    if (dt <= 0) return course_news::none;
    const Vec2 moved = now.position - seen.pose.position;
    if (moved.length() > teleport_speed * dt) {
        // Put somewhere new: what was learnt of its motion no longer holds.
        seen.velocity = {};
        seen.spin = 0;
        seen.top.reset();
        seen.bottom.reset();
        seen.pose = now;
        return course_news::sight;
    }
    const Vec2 velocity = moved * (1 / dt);
    // Compared before seen.velocity is overwritten. The turn fell between two looks, so the higher
    // of both heights stands for the top; coming to a stop counts as a turn too.
    if (seen.velocity.y > 0 && velocity.y <= 0)
        seen.top = std::max(seen.pose.position.y, now.position.y);
    if (seen.velocity.y < 0 && velocity.y >= 0)
        seen.bottom = std::min(seen.pose.position.y, now.position.y);
    // The short way round: from 359 degrees to 1 is a turn of 2, not -358.
    const float spin = std::remainder(now.rotation - seen.pose.rotation, 360.0f) / dt;
    // A change of motion (a turn) is news; going on as before is what was foreseen.
    const bool changed =
        (velocity - seen.velocity).length() > 0.05f || std::fabs(spin - seen.spin) > 1;
    seen.velocity = velocity;
    seen.spin = spin;
    seen.pose = now;
    if (changed) return course_news::sight;
    const bool moving = velocity.length() > 0 || spin != 0;
    return moving ? course_news::moving : course_news::none;
}

}  // namespace wingle
