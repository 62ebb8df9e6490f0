#include "scenes/run_course.h"

#include "flow/pause_menu.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "run/border_movement.h"
#include "run/camera_script.h"
#include "run/ring_controller.h"
#include "scenes/hoop_template.h"
#include "scenes/run_scene_parts.h"
#include "scenes/skins.h"
#include "scenes/templates.h"
#include "scenes/ui_kit.h"

namespace wingle::scenes {
namespace {

// Each piece is one jump long; two per edge, half a jump apart, always span 12 either side of the
// camera, wider than any window shows.
constexpr float piece_width = Border_Movement::jump;
constexpr float piece_stagger = Border_Movement::jump / 2;
// The pieces overlap, so their tiles must fall on the same places: a tile that divides the
// stagger draws the same spikes where two pieces meet.
constexpr float border_tile = piece_stagger / 3;

}  // namespace

CameraScript& camera_script(SceneObject& camera) {
    auto& script = camera.add<CameraScript>();
    script.Ball_Prefab = templates::ball();
    script.All_Balls = skins::balls();
    script.All_Wings = skins::wings();
    script.Rings_L = skins::rings_back();
    script.Rings_R = skins::rings_front();
    return script;
}

void endless_borders(Engine& e) {
    for (float x : {-piece_stagger, 0.0f}) {
        for (bool top : {true, false}) {
            SceneObject& piece = border_piece(e, top, x, piece_width);
            piece.component<SpriteRenderer>().size.x = border_tile;
            piece.add<Border_Movement>();
        }
    }
}

SceneObject& hoop_track(Engine& e) {
    SceneObject& track = e.create("Ring Controller");
    track.add<Ring_Controller>().Ring = templates::hoop();
    return track;
}

SceneObject& run_home_button(SceneObject& canvas) {
    using namespace ui_kit;
    return button(canvas, "Run Home Button", "btn_home.svg", top_left, {100, -100}, {140, 140});
}

void wire_run_home_button(SceneObject& home, CameraScript& camera, Pause_Menu& pause) {
    home.component<Button>().bind([c = Ref<CameraScript>(camera), p = Ref<Pause_Menu>(pause)] {
        if (!p->Ask_Leave()) c->Home();
    });
}

}  // namespace wingle::scenes
