/*
 * Carries a challenge from its start button to a result panel and on to the next scene. Waking
 * publishes the instance, registers the flow and wires the start button, which launches the ball.
 * A loss ends the flight at once and brings up the over panel later through a routine, while a win
 * fades in the done panel straight away. Both endings wire their retry, next and home buttons only
 * then, and those buttons leave by loading a scene.
 */
#include "flow/challenge_controller.h"

#include "flow/run_start.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/fade.h"
#include "run/player_script.h"
#include "services/sound_manager.h"
#include "services/vibration.h"
#include "state/global_value.h"

namespace wingle {
namespace {

// The listener keeps the pointer and reads the address at the click, so the string must outlive
// the button; the callers pass static members.
void open_link_on(SceneObject& button_object, Engine& engine, const std::string* url) {
    button_object.component<Button>().add_listener(
        [&engine, url] { engine.device().urls().open(*url); });
}

// Removes what code wired to a button before and wires one listener.
void rewire(Component& owner, SceneObject& button_object, Button::listener fn) {
    Button& b = button_object.component<Button>();
    b.remove_all_listeners();
    b.add_listener(owner, std::move(fn));
}

}  // namespace

void Challenge_Controller::awake() {
    Instance = this;
    register_flow();
    rewire(*this, *Start_Button, [this] { Start_Game(); });
}

void Challenge_Controller::start() {
    SceneObject* finish = engine().find_with_tag("challenge_done");
    if (!finish) throw MissingReference("no object tagged challenge_done");
    finish->position.z = 3;
    open_link_on(Over_Panel->child(1), engine(), &Global_Value::Tessmoor_URL);
    open_link_on(Over_Panel->child(2), engine(), &Global_Value::Coilspin_URL);
    open_link_on(Challenge_Done_Panel->child(5), engine(), &Global_Value::Coilspin_URL);
}

void Challenge_Controller::Start_Game() {
    Start_Button->set_active(false);
    launch_ball(*Player_Script::Instance);
}

void Challenge_Controller::Game_Over() {
    Sound_Manager::Instance->Play_Sound(2, Sound_Manager::Instance->GameOver_Clip);
    vibrate_buzz(engine());
    end_flight(*Player_Script::Instance);
    Log::info("Over 11111=========");
    start_routine(Game_Over_1());
}

// Runs as a routine so that Game_Over returns at once and the panel comes two seconds after the
// crash.
Routine Challenge_Controller::Game_Over_1() {
    co_await wait_seconds(2);
    Log::info("Over 22222=========");
    start_routine(Fad_In(Over_Panel));
    SceneObject& box = Over_Panel->child(0);
    Button& retry = box.child(0).component<Button>();
    retry.remove_all_listeners();
    Button& home = box.child(1).component<Button>();
    home.remove_all_listeners();
    retry.add_listener(*this, [this] { engine().load_scene(engine().active_scene_name()); });
    home.add_listener(*this, [this] { engine().load_scene("WingleVrink"); });
}

void Challenge_Controller::Challenge_Done() {
    start_routine(Fad_In(Challenge_Done_Panel));
    SceneObject& box = Challenge_Done_Panel->child(0);
    Button& next = box.child(0).component<Button>();
    next.remove_all_listeners();
    Button& home = box.child(1).component<Button>();
    home.remove_all_listeners();
    // Next raises the mode and the scene index by one together, so the two stay in step from one
    // challenge to the next.
    next.add_listener(*this, [this] {
        Global_Value::Play_mode += 1;
        engine().load_scene(engine().active_scene_index() + 1);
    });
    home.add_listener(*this, [this] { engine().load_scene("WingleVrink", load_mode::background); });
    // The last scene has no successor: with 10 scenes, index 9 equals 10 - 1, so next gives way to
    // the box's third child.
    if (engine().active_scene_index() == engine().scene_list().count() - 1) {
        box.child(0).set_active(false);
        box.child(2).set_active(true);
    }
}

Routine Challenge_Controller::Fad_In(Ref<SceneObject> panel) {
    return fade_group_in(panel, 3);
}

}  // namespace wingle
