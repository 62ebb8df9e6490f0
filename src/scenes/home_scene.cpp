#include "platform/render/camera.h"
#include "scenes/run_scene_parts.h"
#include "scenes/scene_builders.h"
#include "scenes/templates.h"
#include "scenes/ui_kit.h"
#include "state/challenges.h"
#include "state/global_value.h"

namespace wingle::scenes {

// A first home screen: the title and a play button.
void build_home(Engine& e) {
    using namespace ui_kit;
    templates::sound_service(e);
    SceneObject& camera = run_camera(e);
    backdrop(e, camera);
    SceneObject& canvas = run_canvas(e);
    SceneObject& title = element(canvas, "Title", top, {0, -200}, {1200, 200});
    label(title, "Wingle Vrink", 150);
    SceneObject& play = button(canvas, "Play", "btn_play.svg", center, {0, -60}, {260, 260});
    play.component<Button>().bind([&e] {
        Global_Value::Play_mode = 0;
        e.load_scene(normal_scene);
    });
}

}  // namespace wingle::scenes
