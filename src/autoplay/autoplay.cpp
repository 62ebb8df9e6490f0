#include "autoplay/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "flow/challenge_controller.h"
#include "flow/ui_wingle_controller.h"
#include "platform/core/engine.h"
#include "platform/input/pointer.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"
#include "run/player_script.h"

namespace wingle {
namespace {

// Where on the canvas a tap may land, as fractions of its size: the open play field.
constexpr Vec2 tap_spots[] = {{0.7f, 0.3f}, {0.5f, 0.15f}, {0.85f, 0.55f}, {0.3f, 0.3f}};

float radius_of(const SceneObject& obj) {
    return obj.component<CircleCollider>().radius;
}

SceneObject& centre_of(const SceneObject& ball) {
    for (SceneObject* child : ball.children()) {
        if (child->tag == "center") return *child;
    }
    throw MissingReference("the ball has no centre collider");
}

}  // namespace

Autoplay& Autoplay::join(Engine& e) {
    return e.create("Autoplay").add<Autoplay>();
}

void Autoplay::update() {
    if (press_buttons()) return;
    Player_Script* ball = Player_Script::Instance.get_or_null();
    const bool flying = ball && ball->_Start_Playing;
    if (was_flying_ && !flying) {
        // Written in place: the line comes at every run's end, in play.
        char line[64];
        const int n = std::snprintf(line, sizeof line, "Autoplay: the flight ended after %d hoops",
                                    view_.passes() - passes_at_start_);
        Log::info({line, static_cast<size_t>(std::clamp(n, 0, int(sizeof line) - 1))});
    }
    if (flying && !was_flying_) passes_at_start_ = view_.passes();
    was_flying_ = flying;
    if (flying) fly(*ball);
}

bool Autoplay::shown(const Ref<SceneObject>& obj) const {
    const SceneObject* o = obj.get_or_null();
    return o && o->active_in_hierarchy() && engine().ui().alpha_of(*o) >= 0.999f;
}

// The buttons a player presses to keep playing, found where the run screens keep them.
SceneObject* Autoplay::button_to_press() const {
    if (auto* flow = UI_Wingle_Controller::Instance.get_or_null()) {
        if (shown(flow->Start_Button)) return flow->Start_Button.get_or_null();
        if (shown(flow->Over_Panel)) return &flow->Over_Panel->child(0).child(2);
    }
    if (auto* flow = Challenge_Controller::Instance.get_or_null()) {
        if (shown(flow->Start_Button)) return flow->Start_Button.get_or_null();
        if (shown(flow->Challenge_Done_Panel)) {
            // After the last challenge there is no next; the player stops there.
            SceneObject& next = flow->Challenge_Done_Panel->child(0).child(0);
            return next.active_in_hierarchy() ? &next : nullptr;
        }
        if (shown(flow->Over_Panel)) return &flow->Over_Panel->child(0).child(0);
    }
    return nullptr;
}

bool Autoplay::press_buttons() {
    SceneObject* button = button_to_press();
    if (!button) {
        waiting_button_.reset();
        return false;
    }
    const double now = engine().time().now();
    if (waiting_button_.get_or_null() != button) {
        waiting_button_ = button;
        waiting_since_ = now;
    }
    if (now - waiting_since_ >= reaction_seconds) {
        click(*button);
        // Pressed once; if it is still there a moment later, it is pressed again.
        waiting_since_ = now + 1;
    }
    return true;
}

void Autoplay::click(SceneObject& button) {
    UiSystem& ui = engine().ui();
    const Vec2 at = ui.rect_of(button).center();
    if (ui.hit(at) != &button) return;
    engine().pointer().press(at);
    engine().pointer().release(at);
    ++clicks_;
}

void Autoplay::tap() {
    UiSystem& ui = engine().ui();
    const Vec2 canvas = ui.canvas_size();
    for (Vec2 spot : tap_spots) {
        const Vec2 at{canvas.x * spot.x, canvas.y * spot.y};
        if (ui.hit(at)) continue;
        engine().pointer().press(at);
        engine().pointer().release(at);
        ++taps_;
        return;
    }
}

// A tap made now is read in the next frame, and the jump waits for the first step after that
// frame's update: the steps of the next frame go by before it. The frames to come are taken to
// be as long as this one.
void Autoplay::time_taps(Flight_Question& q) {
    const GameTime& time = engine().time();
    q.frame_steps = time.delta() / GameTime::fixed_step;
    q.phase = time.step_fraction();
    q.first_free_step = q.steps_in_frames(1);
}

void Autoplay::fly(Player_Script& ball) {
    SceneObject* camera = main_camera(engine());
    if (!camera) return;
    const float height = camera->component<Camera>().height;
    const Vec2 canvas = engine().ui().canvas_size();
    const float half_width = height / 2 * canvas.x / std::max(canvas.y, 1.0f);
    const float camera_x = camera->world_position().x;
    const course_news news = view_.look(engine(), camera_x - half_width, camera_x + half_width);

    const Flight_Question q = question(ball);
    const bool holds = plan_holds(news, q);
    if (!holds || sight_touches_plan() || plan_runs_short(q)) {
        const auto done = static_cast<int>(steps_ - plan_step_);
        if (!holds || !planner_.carry_on(q, view_.objects(), done, plan_))
            planner_.plan(q, view_.objects(), plan_);
        plan_step_ = steps_;
        note_plan_reach(q.ball_radius);
    }
    // The tap already made lands at the next step; another now would only join it.
    if (q.jump_pending && q.first_free_step == 0) return;
    const auto lands_at = static_cast<size_t>(steps_ - plan_step_ + q.first_free_step);
    if (lands_at < plan_.jumps.size() && plan_.jumps[lands_at]) tap();
}

// What the player knows of the ball: where it is, how fast it goes, the tap it has made and the
// pull of a hoop it has just passed through.
Flight_Question Autoplay::question(Player_Script& ball) {
    SceneObject& body = ball.object();
    Flight_Question q;
    q.model = Flight_Model::of(ball);
    q.ball = {body.world_position().xy(), ball.Rb->velocity()};
    q.ball_radius = radius_of(body);
    q.centre_radius = radius_of(centre_of(body));
    q.jump_pending = ball.tap_waiting();
    q.pending_force = ball.Rb->pending_force();
    time_taps(q);
    return q;
}

// The flight goes as planned while the ball is where the plan put it and the plan has steps left.
bool Autoplay::plan_holds(course_news news, const Flight_Question& q) const {
    // Where moving things will be is foreseen only roughly, so it is looked at again now and then.
    constexpr long moving_replan = 6;
    const long done = steps_ - plan_step_;
    if (!plan_.safe) return false;
    if (news == course_news::moving && done >= moving_replan) return false;
    if (static_cast<size_t>(done + q.first_free_step) >= plan_.path.size()) return false;
    if (!next_jump_reached(q, done)) return false;
    if (done == 0) return true;
    const Ball_State& expected = plan_.path[static_cast<size_t>(done - 1)];
    return (q.ball.position - expected.position).length() < 0.01f &&
           (q.ball.velocity - expected.velocity).length() < 0.05f;
}

// A plan is carried on a few steps at a time, so that it looks nearly as far ahead as it can.
bool Autoplay::plan_runs_short(const Flight_Question& q) const {
    constexpr long look_ahead = 60;
    return steps_ - plan_step_ + q.first_free_step + look_ahead >
           static_cast<long>(plan_.path.size());
}

// Frames that get longer or shorter move the steps that taps can reach: a plan whose next jump
// no tap can land on any more is made again.
bool Autoplay::next_jump_reached(const Flight_Question& q, long done) const {
    for (auto i = static_cast<size_t>(done + q.first_free_step); i < plan_.jumps.size(); ++i) {
        if (plan_.jumps[i]) return q.reaches(static_cast<int>(i - static_cast<size_t>(done)));
    }
    return true;
}

// How far ahead the plan looks: past its last step, the course it was made with.
void Autoplay::note_plan_reach(float ball_radius) {
    // As far from the flight as the planner looks for anything in the way, and a little more.
    constexpr float margin = 2.0f;
    plan_reach_ = plan_.path.empty() ? -std::numeric_limits<float>::max()
                                     : plan_.path.back().position.x + ball_radius + margin;
}

// Something new in sight matters to the plan when it reaches into the stretch the plan flies (then
// the plan is carried on from there). Things come into view at the far edge, beyond the plan's
// end: a hoop there joins the plan as it is carried on.
bool Autoplay::sight_touches_plan() const {
    return view_.sight_from() <= plan_reach_;
}

}  // namespace wingle
