/*
 * Flies the ball and ends its run. Taps are noted once a frame in update and spent in the next
 * physics step, where the forward push is applied as well. The playing flag gates both, and the
 * crash and finish handlers clear it on the first contact they accept, so a run ends in just one
 * of the two ways. After a finish, a routine times the hops while fixed_update keeps pushing until
 * the routine ends.
 */
#include "run/player_script.h"

#include "platform/core/engine.h"
#include "platform/core/shortest_float.h"
#include "platform/input/pointer.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/animator.h"
#include "platform/ui/ui_system.h"
#include "run/run_feedback.h"
#include "run/run_flow.h"
#include "services/sound_manager.h"
#include "state/global_value.h"
#include "state/saved_keys.h"

namespace wingle {

Player_Script::Flight_Constants Player_Script::constants_for(int mode) {
    switch (mode) {
        case 3:
            return {7, 1.5f, 2};
        case 5:
            return {10, 3.5f, 2};
        case 7:
            return {7, 3.5f, 3.8f};
        case 10:
            return {7, 5.8f, 2};
        default:
            // Normal mode lands here too. Each case above differs from these values in a single
            // constant.
            return normal_flight;
    }
}

float Player_Script::speed_for_score(int s) {
    struct row {
        int below;
        float speed;
    };
    static constexpr row table[] = {{50, 3.5f},  {80, 3.9f},  {110, 4.3f}, {150, 4.8f}, {180, 5.3f},
                                    {200, 5.8f}, {240, 6.2f}, {280, 6.6f}, {300, 7.0f}};
    // The first row whose limit lies above the score wins, so rows must stay in rising order: 49
    // gives 3.5, 50 gives 3.9, and 300 or more falls through to 7.4.
    for (const row& r : table) {
        if (s < r.below) return r.speed;
    }
    return 7.4f;
}

void Player_Script::start() {
    Instance = this;
    const Flight_Constants c = constants_for(Global_Value::Play_mode);
    jumpForce = c.jump;
    forwardSpeed = c.speed;
    Rb->set_gravity_scale(c.gravity_scale);
    Log::info("Jump == " + shortest_float(jumpForce) + ", Speed == " +
              shortest_float(forwardSpeed) + ", gravity == " + shortest_float(Rb->gravity_scale()));
}

void Player_Script::update() {
    if (!_Start_Playing) {
        // A tap belongs to the flight it was taken in: one taken in the frame that ended the run
        // would otherwise jump right after the next start.
        Mouse_Down = false;
    } else if (pointer_jumps && engine().pointer().went_down() && !engine().ui().selected() &&
               engine().time().time_scale > 0) {
        // Only while game time runs: a tap on a pause or its 3-2-1 is no jump.
        Mouse_Down = true;
    }
    // Keeps this child upright while the ball turns. Ring_Script plays the particles of the same
    // child by its index, so the order of the children matters.
    object().child(2).set_world_rotation(0);
    if (Global_Value::Play_mode == 0) forwardSpeed = speed_for_score(score);
}

void Player_Script::fixed_update() {
    if (!_Start_Playing) {
        Mouse_Down = false;
        if (finishing_) Rb->add_force({finish_push, 0});
        return;
    }
    Rb->add_force({forwardSpeed, 0});
    if (Mouse_Down) {
        Sound_Manager::Instance->Play_Sound(2, Sound_Manager::Instance->Jump_Clip);
        // Replaces the vertical speed instead of adding to it, so a jump starts equally fast from
        // a fall or a climb. Several taps before one step make a single jump.
        Rb->set_velocity({Rb->velocity().x, jumpForce});
        Mouse_Down = false;
        restart_flap();
    }
}

void Player_Script::restart_flap() {
    object().component<Animator>().play(flap_state);
}

void Player_Script::on_collision_enter(const Contact& contact) {
    if (contact.other_tag != "gameover" || !_Start_Playing) return;
    // Cleared before anything is told of the crash, so further contacts of the tumbling ball are
    // ignored.
    _Start_Playing = false;
    Rb->add_force({0, 700});
    Rb->add_force({150, 0});
    Run_Flow::Instance->Game_Over();
    Run_Feedback::tell(engine(), [](Run_Feedback& f) { f.Ball_Crashed(); });
}

void Player_Script::on_trigger_enter(const Contact& contact) {
    if (contact.other_tag != "challenge_done" || !_Start_Playing) return;
    _Start_Playing = false;
    auto& prefs = engine().prefs();
    const Saved_Switch done = keys::level_complete(Global_Value::Play_mode);
    // Only the first finish counts; a value other than 0 has been recorded before.
    if (done.read(prefs) == 0 && !Global_Value::Playing_Back) {
        // The saturating sum stops at the type's limit instead of overflowing. A replay leaves
        // both the total and the switch untouched.
        keys::total_level_complete.write(prefs,
                                         saturating_add(keys::total_level_complete.read(prefs), 1));
        done.set(prefs, true);
    }
    auto& sound = *Sound_Manager::Instance;
    sound.Play_Sound(1, sound.Level_Complete_Clip);
    sound.Play_Sound(2, sound.Clap_Clip);
    start_routine(Challenge_Done());
}

Routine Player_Script::Challenge_Done() {
    Engine& e = engine();
    SceneObject* finish = e.find_with_tag("challenge_done");
    if (!finish) throw MissingReference("no object tagged challenge_done");
    const float finish_x = finish->world_position().x;
    e.instantiate(e.resources().load("Particles/SU Fun Confetti Sheet"), {finish_x, 7, 0});
    e.instantiate(e.resources().load("Particles/SU Fun Confetti Burst RL"), {finish_x + 10, 0, 0});
    // Mode 7 flies at 3.8; the normal scale lets the hops rise as they do in the other modes.
    Rb->set_gravity_scale(normal_flight.gravity_scale);
    // The push itself runs in every physics step (fixed_update) while the ball finishes.
    finishing_ = true;
    const double from = e.time().now();
    for (int hop = 1; hop <= finish_hops; ++hop) {
        // Waits are measured from the start so that late frames do not add up: if the first hop
        // comes at 0.35 s, the second waits about 0.317 s and is still due at 0.667 s.
        co_await wait_seconds(from + hop * finish_hop_gap - e.time().now());
        Rb->set_velocity({Rb->velocity().x, finish_hop_speed});
        restart_flap();
    }
    finishing_ = false;
    Run_Flow::Instance->Challenge_Done();
}

}  // namespace wingle
