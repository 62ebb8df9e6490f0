/*
 * Runs the normal mode from the start button to the result panel and back. Start_Game() launches
 * the ball, Update_Score() adds points and saves a new best as it happens, and Game_Over() ends
 * the flight and starts two things side by side: a routine that brings the panel, and a count of
 * fixed steps that stops the ball. Continue_Game() then sets the scene up for another flight and
 * leaves Score as it is.
 */
#include "flow/ui_wingle_controller.h"

#include "flow/run_start.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/fade.h"
#include "run/player_script.h"
#include "run/ring_controller.h"
#include "run/run_feedback.h"
#include "services/sound_manager.h"
#include "services/vibration.h"
#include "state/global_value.h"
#include "state/saved_keys.h"

namespace wingle {

void UI_Wingle_Controller::awake() {
    Instance = this;
    register_flow();
}

void UI_Wingle_Controller::start() {
    Over_Panel->child(3).component<Button>().add_listener(
        *this, [this] { engine().device().urls().open(Global_Value::Coilspin_URL); });
    // Wired once for every result panel of the scene, rather than again at each game over.
    SceneObject& box = Over_Panel->child(0);
    // Children are found by position: 0 and 1 are the labels Game_Over_1() fills, 2 and 3 these
    // buttons, so reordering the box in the scene breaks both places.
    Button& again = box.child(2).component<Button>();
    Button& home = box.child(3).component<Button>();
    again.add_listener(*this, [this] { Continue_Game(); });
    home.add_listener(*this, [this] { engine().load_scene("WingleVrink", load_mode::background); });
    confetti_ = engine().resources().load("Particles/SU Fun Confetti Sheet");
}

void UI_Wingle_Controller::Start_Game() {
    // Kept from before the flight, since Update_Score() raises the saved best during it. With a
    // best of 12 and a run of 15, the saved value is already 15 at the end, and only 15 > 12 shows
    // the record.
    best_at_start = keys::best_score.read(engine().prefs());
    // Drops a count still running from the last game over, which would turn the ball static in
    // mid-flight.
    steps_since_over_ = -1;
    Start_Button->set_active(false);
    launch_ball(*Player_Script::Instance);
    // Takes off the bouncy material that end_flight() puts on.
    Player_Script::Instance->object().component<CircleCollider>().set_material(std::nullopt);
}

void UI_Wingle_Controller::Update_Score(int i) {
    Player_Script& ball = *Player_Script::Instance;
    Score = saturating_add(Score, i);
    // The ball speeds up through its table as the run scores.
    ball.score = Score;
    Score_text->text = std::to_string(Score);
    auto& prefs = engine().prefs();
    // A playback must not write the player's best score.
    if (!Global_Value::Playing_Back && keys::best_score.read(prefs) <= Score)
        keys::best_score.write(prefs, Score);
}

void UI_Wingle_Controller::Game_Over() {
    Sound_Manager::Instance->Play_Sound(2, Sound_Manager::Instance->GameOver_Clip);
    vibrate_buzz(engine());
    end_flight(*Player_Script::Instance);
    steps_since_over_ = 0;
    start_routine(Game_Over_1());
}

void UI_Wingle_Controller::fixed_update() {
    // Two seconds after the end, as the result panel comes.
    constexpr int steps_to_stop = 100;
    // -1 means no count is running; Game_Over() sets 0, and the hundredth step after it goes past
    // this line once.
    if (steps_since_over_ < 0 || ++steps_since_over_ < steps_to_stop) return;
    steps_since_over_ = -1;
    Player_Script::Instance->Rb->set_type(body_type::static_body);
}

// Remembers the hoop so that Continue_Game() can move it; a game over from elsewhere leaves
// Fall_Ring as it was.
void UI_Wingle_Controller::Hoop_Missed(SceneObject& hoop) {
    Fall_Ring = hoop;
    Game_Over();
}

Routine UI_Wingle_Controller::Game_Over_1() {
    co_await wait_seconds(1);
    co_await wait_seconds(1);
    // Started, not awaited, so the labels below are filled without waiting for the fade to finish.
    start_routine(Fad_In(Over_Panel));
    SceneObject& box = Over_Panel->child(0);
    box.child(0).component<Label>().text = "Your : " + std::to_string(Score);
    box.child(1).component<Label>().text =
        "Best : " + std::to_string(keys::best_score.read(engine().prefs()));
    celebrate_new_best();
}

void UI_Wingle_Controller::celebrate_new_best() {
    const bool beaten = Score > best_at_start;
    // Set either way, so a badge from an earlier flight goes away when this one brings no record.
    // Equalling the best is not a record.
    if (New_Best.valid()) New_Best->set_active(beaten);
    if (!beaten) return;
    SceneObject* camera = main_camera(engine());
    if (!camera) return;
    // The confetti of a finished challenge, falling over the panel this time.
    SceneObject& confetti = engine().instantiate(confetti_, {camera->world_position().x, 6, 0});
    confetti.component<ParticleSystem>().settings.over_ui = true;
}

void UI_Wingle_Controller::Continue_Game() {
    Over_Panel->set_active(false);
    Start_Button->set_active(true);
    if (Fall_Ring.valid()) {
        Ring_Controller::Instance->Ring_New_Position(*Fall_Ring);
        // Moved, it is a hoop like the others: a later run that ends elsewhere moves none.
        Fall_Ring.reset();
    }
    SceneObject& ball = Player_Script::Instance->object();
    ball.set_world_rotation(0);
    Run_Feedback::tell(engine(), [](Run_Feedback& f) { f.Ball_Back(); });
    SceneObject* camera = main_camera(engine());
    if (!camera) throw MissingReference("no main camera");
    // A little left of the camera's centre: with the camera at x = 20 the ball goes to 18.7. This
    // has to come before the next call, which clears the way from the ball's new x.
    ball.set_world_position({camera->world_position().x - 1.3f, 0, 0});
    Ring_Controller::Instance->clear_way_from(ball.world_position().x);
}

Routine UI_Wingle_Controller::Fad_In(Ref<SceneObject> panel) {
    return fade_group_in(panel, 3);
}

}  // namespace wingle
