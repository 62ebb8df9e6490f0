/*
 * Measures the piece against the camera found at start: with the camera at 20, a piece at 7.9
 * moves to 31.9.
 */
#include "run/border_movement.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace wingle {

void Border_Movement::start() {
    camera.reset(main_camera(engine()));
}

void Border_Movement::update() {
    Vec3 at = object().world_position();
    if (at.x < camera->world_position().x - behind) {
        at.x += jump;
        object().set_world_position(at);
    }
}

}  // namespace wingle
