#include "run/ring_script.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "run/player_script.h"
#include "run/ring_controller.h"
#include "run/run_feedback.h"
#include "run/run_flow.h"
#include "services/sound_manager.h"
#include "services/vibration.h"
#include "state/global_value.h"

namespace wingle {

void Ring_Script::start() {
    start_routine(find_ball());
}

Routine Ring_Script::find_ball() {
    // The ball may be made later in the same frame as the hoop.
    co_await end_of_frame();
    Player.reset(engine().find_with_tag("Player"));
    if (Player) player_script.reset(Player->find_component<Player_Script>());
}

void Ring_Script::fixed_update() {
    if (!player_script || !player_script->_Start_Playing) return;
    const float d = Player->world_position().x - object().world_position().x;
    if (miss_distance < d && d < miss_seen_until) {
        if (!gotPoint) miss();
        return;
    }
    if (2 < d && d < 3) {
        if (gotPoint) touchedBad = gotPoint = false;
        return;
    }
    if (d > 5 && Global_Value::Play_mode == 0) {
        Ring_Controller::Instance->Ring_New_Position(object());
    }
}

void Ring_Script::miss() {
    Run_Flow::Instance->Hoop_Missed(object());
    Run_Feedback::tell(engine(), [&](Run_Feedback& f) { f.Hoop_Missed(object()); });
}

void Ring_Script::on_collision_enter(const Contact& contact) {
    if (contact.other_tag == "Player") touchedBad = true;
}

void Ring_Script::on_trigger_enter(const Contact& contact) {
    // Only a flying ball scores: one that falls through a hoop after its run has ended would
    // otherwise start the run's score over from the combo.
    if (contact.other_tag != "center" || !player_script->_Start_Playing) return;
    const bool first = !gotPoint, clean = first && !touchedBad;
    const int combo_before = player_script->combo;
    if (!gotPoint) {
        gotPoint = true;
        if (touchedBad) {
            player_script->combo = 1;
        } else {
            clean_pass();
        }
        Sound_Manager::Instance->Play_Sound(2, Sound_Manager::Instance->Point_Clip);
    }
    Run_Flow::Instance->Hoop_Passed(player_script->combo);
    Body& rb = *player_script->Rb;
    rb.add_force(pull_down);
    rb.add_force(nudge);
    const int combo = player_script->combo;
    const int points = Global_Value::Play_mode == 0 ? combo : 0;
    const int lost = first && !clean ? combo_before : 0;
    Run_Feedback::tell(
        engine(), [&](Run_Feedback& f) { f.Hoop_Passed(object(), combo, points, clean, lost); });
}

void Ring_Script::clean_pass() {
    player_script->combo = saturating_add(player_script->combo, 1);
    vibrate_tick(engine());
    const Vec3 at = object().world_position();
    // A ray with nothing to its right skips the burst; the pass itself still counts.
    if (auto hit = engine().physics().ray_cast(at.xy(), {1, 0})) {
        engine().instantiate(Sound_Manager::Instance->Blast_Particle,
                             hit->object->world_position());
    }
    Player->child(2).component<ParticleSystem>().play();
}

}  // namespace wingle
