/*
 * Moves an offset y back and forth between two limits, one physics step at a time, and places the
 * object at its recorded start plus that offset.
 */
#include "run/ring_updown_movement.h"

#include "platform/core/engine.h"

namespace wingle {

void Ring_updown_Movement::start() {
    offset_y = 2;
    speed = 2;
    Start_po = object().world_position();
    if (Up) upward = true;
    if (Down) downward = true;
    object().glide_between_steps();
}

void Ring_updown_Movement::fixed_update() {
    const float dt = engine().time().delta();
    if (upward) {
        object().set_world_position({Start_po.x, Start_po.y + y, 0});
        y += dt * speed;
        // Without `Up` it turns back at the height it started from.
        if (y >= (Up ? offset_y : 0)) {
            upward = false;
            downward = true;
        }
    } else if (downward) {
        object().set_world_position({Start_po.x, Start_po.y + y, 0});
        y -= dt * speed;
        // downward stays set here, but upward is tested first, so the object rises from the next
        // step on.
        if (y <= (Down ? -offset_y : 0)) upward = true;
    }
}

}  // namespace wingle
