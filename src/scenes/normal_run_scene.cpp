#include "flow/pause_menu.h"
#include "flow/replay_session.h"
#include "flow/screenshot_share.h"
#include "flow/ui_wingle_controller.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/hidden_while_shown.h"
#include "platform/ui/pop_in.h"
#include "platform/ui/pop_on_change.h"
#include "run/camera_script.h"
#include "scenes/pause_screen.h"
#include "scenes/run_course.h"
#include "scenes/run_scene_parts.h"
#include "scenes/scene_builders.h"
#include "scenes/templates.h"
#include "scenes/ui_kit.h"
#include "services/sound_manager.h"

namespace wingle::scenes {
namespace {

using namespace ui_kit;

// A ribbon on the top edge of the result box, shown when the run beat the best score.
SceneObject& new_best_ribbon(SceneObject& over, Vec2 at) {
    SceneObject& ribbon = element(over, "New Best", center, at, {470, 110});
    image(ribbon, "pill_orange.svg");
    ribbon.add<PopIn>().from = 0.4f;
    SceneObject& text = stretched(ribbon, "New Best Text");
    text.component<UiRect>().anchored_position.y = 5;
    outlined(label(text, "NEW BEST!", 58, {1, 0.97f, 0.8f, 1}), 5);
    image(element(ribbon, "New Best Star Left", {0, 0.5f}, {-20, 8}, {96, 96}), "icon_star.svg");
    image(element(ribbon, "New Best Star Right", {1, 0.5f}, {20, 8}, {96, 96}), "icon_star.svg");
    ribbon.set_active(false);
    return ribbon;
}

constexpr Vec2 box_size{860, 620};
constexpr Vec2 box_at{0, -10};

// The result panel: child 0 the box (run score, best score, continue, home, its title), child 1
// the hint under it, child 2 the ribbon of a new best, child 3 the link to another game, child 4
// the screenshot share. The two side tiles stand at mid height, out of the thumbs' corners.
SceneObject& result_panel(SceneObject& canvas) {
    SceneObject& over = panel(canvas, "Over_Panel");
    SceneObject& box = frame(over, "Result Box", "panel.svg", box_at, box_size);
    SceneObject& your = element(box, "Your Score", top, {0, -215}, {700, 100});
    label(your, "Your : 0", 76, ink).shadow = {};
    SceneObject& best = element(box, "Best Score", top, {0, -305}, {700, 80});
    label(best, "Best : 0", 56, {0.85f, 0.45f, 0.1f, 1}).shadow = {};
    button(box, "Continue", "btn_continue.svg", bottom, {-120, 150}, {170, 170});
    button(box, "Home", "btn_home.svg", bottom, {120, 150}, {170, 170});
    heading(box, "Title", "GAME OVER", 62);

    SceneObject& hint =
        element(over, "Hint", center, {0, box_at.y - box_size.y / 2 - 45}, {900, 60});
    outlined(label(hint, "Continue keeps your score", 38, cream), 4);
    new_best_ribbon(over, {0, box_at.y + box_size.y / 2 + 25});
    captioned(over, "More Games Link", "game_coilspin.svg", {1, 0.5f}, {-150, 40}, 150, "Coilspin");
    captioned(over, "Share Screenshot", "btn_share.svg", {0, 0.5f}, {150, 40}, 150, "SHARE");
    captioned(over, "Watch Run", "btn_replay.svg", {0, 0.5f}, {150, 270}, 150, "WATCH");
    return over;
}

// Shown while a run plays back for watching, in the corner the home button leaves free.
void replay_badge(SceneObject& canvas) {
    SceneObject& badge = element(canvas, "Replay Badge", top_left, {330, -80}, {300, 96});
    image(badge, "pill_purple.svg");
    SceneObject& text = stretched(badge, "Replay Badge Text");
    text.component<UiRect>().anchored_position.y = 4;
    outlined(label(text, "REPLAY", 50), 4);
    badge.set_active(false);
}

}  // namespace

void build_normal_run(Engine& e) {
    templates::sound_service(e);
    SceneObject& camera = run_camera(e);
    CameraScript& camera_control = camera_script(camera);
    backdrop(e, camera);
    endless_borders(e);
    hoop_track(e);
    run_feedback(e);
    // A new best's confetti falls for 8 s and result panels come 2 s apart at the soonest.
    e.warm(e.resources().load("Particles/SU Fun Confetti Sheet"), 4);

    SceneObject& canvas = run_canvas(e);
    SceneObject& home = run_home_button(canvas);
    // Below the ceiling's spikes, big and rimmed so it reads over sky and clouds alike.
    SceneObject& score = element(canvas, "Score", top, {0, -185}, {700, 170});
    Label& score_text = outlined(label(score, "0", 150), 10);
    score.add<PopOnChange>();

    SceneObject& start = button(canvas, "Start Button", "pill_green.svg", center, {0, -180},
                                {560, 175}, "TAP TO START", 60);
    // A tap anywhere on the play field presses it, as its text says.
    start.component<Button>().catches_free_presses = true;
    pulse(start);
    tap_hint(canvas);
    SceneObject& over = result_panel(canvas);
    replay_badge(canvas);
    // The result panel tells the score itself; the counter makes way rather than peek out.
    score.add<HiddenWhileShown>().panel = over;
    Pause_Menu& pause = pause_screen(canvas, false, over);
    wire_run_home_button(home, camera_control, pause);

    SceneObject& flow = e.create("Game Controller");
    auto& controller = flow.add<UI_Wingle_Controller>();
    controller.Start_Button = start;
    controller.Score_text = score_text;
    controller.Over_Panel = over;
    controller.New_Best = over.child(2);
    start.component<Button>().bind(
        [c = Ref<UI_Wingle_Controller>(controller)] { c->Start_Game(); });

    over.child(5).component<Button>().bind([&e] { Replay_Session::watch_this_run(e); });

    SceneObject& share = over.child(4);
    auto& screenshots = share.add<Test>();
    share.component<Button>().bind(
        [&e, shot = Ref<Test>(screenshots), c = Ref<UI_Wingle_Controller>(controller)] {
            Sound_Manager::Instance->Play_Sound(1, Sound_Manager::Instance->Button_Click_Clip);
            shot->ShareScreenshotWithText("I scored " + std::to_string(c->score()) + " in " +
                                          e.device().app().product_name + "! Can you beat it?");
        });
}

}  // namespace wingle::scenes
