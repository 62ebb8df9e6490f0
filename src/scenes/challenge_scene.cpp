#include "flow/challenge_controller.h"
#include "scenes/run_course.h"
#include "scenes/run_scene_parts.h"
#include "scenes/scene_builders.h"
#include "scenes/templates.h"
#include "scenes/ui_kit.h"

namespace wingle::scenes {
namespace {

using namespace ui_kit;

SceneObject& over_panel(SceneObject& canvas) {
    SceneObject& over = panel(canvas, "Over_Panel");
    SceneObject& box = element(over, "Box", center, {0, 0}, {880, 560});
    image(box, "panel.svg");
    button(box, "Retry", "btn_retry.svg", bottom, {-120, 130}, {170, 170});
    button(box, "Home", "btn_home.svg", bottom, {120, 130}, {170, 170});
    button(over, "Tessmoor Link", "game_tessmoor.svg", bottom_left, {130, 130}, {150, 150});
    button(over, "Coilspin Link", "game_coilspin.svg", bottom_right, {-130, 130}, {150, 150});
    SceneObject& title = element(box, "Title", top, {0, -150}, {800, 120});
    label(title, "Try again!", 90, ink).shadow = {};
    return over;
}

SceneObject& done_panel(SceneObject& canvas) {
    SceneObject& done = panel(canvas, "Challenge_Done_Panel");
    SceneObject& box = element(done, "Box", center, {0, 0}, {880, 560});
    image(box, "panel.svg");
    button(box, "Next", "btn_next.svg", bottom, {-120, 130}, {170, 170});
    button(box, "Home", "btn_home.svg", bottom, {120, 130}, {170, 170});
    SceneObject& all = element(box, "All Done", bottom, {-120, 130}, {360, 120});
    label(all, "All cleared!", 48, ink).shadow = {};
    all.set_active(false);
    for (const char* name : {"Title", "Star Left", "Star Right"}) {
        SceneObject& o = element(done, name, center, {0, 300}, {900, 130});
        if (std::string(name) == "Title") label(o, "Challenge complete!", 90, {1, 0.85f, 0.3f, 1});
    }
    button(done, "Coilspin Link", "game_coilspin.svg", bottom_right, {-130, 130}, {150, 150});
    return done;
}

}  // namespace

void build_challenge(Engine& e, int number) {
    (void)number;
    templates::sound_service(e);
    SceneObject& camera = run_camera(e);
    camera_script(camera);
    backdrop(e, camera);
    finish_line(e, 40);

    SceneObject& canvas = run_canvas(e);
    SceneObject& start = button(canvas, "Start Button", "pill_green.svg", center, {0, -180},
                                {560, 175}, "TAP TO START", 60);
    SceneObject& flow = e.create("Challenge Controller");
    auto& controller = flow.add<Challenge_Controller>();
    controller.Start_Button = start;
    controller.Over_Panel = over_panel(canvas);
    controller.Challenge_Done_Panel = done_panel(canvas);
}

}  // namespace wingle::scenes
