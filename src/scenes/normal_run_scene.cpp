#include "flow/screenshot_share.h"
#include "flow/ui_wingle_controller.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "run/camera_script.h"
#include "scenes/run_course.h"
#include "scenes/run_scene_parts.h"
#include "scenes/scene_builders.h"
#include "scenes/templates.h"
#include "scenes/ui_kit.h"
#include "services/sound_manager.h"

namespace wingle::scenes {
namespace {

using namespace ui_kit;

// The result panel: child 0 the box (run score, best score, continue, home), children 1 and 2
// decoration, child 3 the link to another game, child 4 the screenshot share.
SceneObject& result_panel(SceneObject& canvas) {
    SceneObject& over = panel(canvas, "Over_Panel");
    SceneObject& box = element(over, "Result Box", center, {0, 10}, {880, 620});
    image(box, "panel.svg");
    SceneObject& your = element(box, "Your Score", top, {0, -230}, {700, 100});
    label(your, "Your : 0", 76, ink).shadow = {};
    SceneObject& best = element(box, "Best Score", top, {0, -330}, {700, 80});
    label(best, "Best : 0", 56, {0.85f, 0.45f, 0.1f, 1}).shadow = {};
    button(box, "Continue", "btn_continue.svg", bottom, {-120, 120}, {170, 170});
    button(box, "Home", "btn_home.svg", bottom, {120, 120}, {170, 170});

    // The title sits in the panel's header band, the hint under its lip.
    SceneObject& title = element(over, "Title", center, {0, 252}, {820, 110});
    outlined(label(title, "GAME OVER", 86, {1, 0.85f, 0.3f, 1}), 7);
    SceneObject& hint = element(over, "Hint", center, {0, -352}, {900, 60});
    outlined(label(hint, "Continue keeps your score", 38, cream), 4);
    button(over, "More Games Link", "game_coilspin.svg", bottom_right, {-130, 130}, {150, 150});
    button(over, "Share Screenshot", "btn_share.svg", bottom_left, {130, 130}, {150, 150});
    return over;
}

}  // namespace

void build_normal_run(Engine& e) {
    templates::sound_service(e);
    SceneObject& camera = run_camera(e);
    CameraScript& camera_control = camera_script(camera);
    backdrop(e, camera);
    endless_borders(e);
    hoop_track(e);

    SceneObject& canvas = run_canvas(e);
    run_home_button(canvas, camera_control);
    // Below the ceiling's spikes, big and rimmed so it reads over sky and clouds alike.
    SceneObject& score = element(canvas, "Score", top, {0, -185}, {700, 170});
    Label& score_text = outlined(label(score, "0", 150), 10);

    SceneObject& start = button(canvas, "Start Button", "pill_green.svg", center, {0, -180},
                                {560, 175}, "TAP TO START", 60);
    // A tap anywhere on the play field presses it, as its text says.
    start.component<Button>().catches_free_presses = true;
    pulse(start);
    SceneObject& over = result_panel(canvas);

    SceneObject& flow = e.create("Game Controller");
    auto& controller = flow.add<UI_Wingle_Controller>();
    controller.Start_Button = start;
    controller.Score_text = score_text;
    controller.Over_Panel = over;
    start.component<Button>().bind(
        [c = Ref<UI_Wingle_Controller>(controller)] { c->Start_Game(); });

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
