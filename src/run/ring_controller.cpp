#include "run/ring_controller.h"

#include "platform/core/checked.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace wingle {

void Ring_Controller::awake() {
    Instance = this;
    Min_X_diff = 2.5f;
    Max_X_diff = 8;
    Min_Y = -2.4f;
    Max_Y = 2.9f;
}

void Ring_Controller::start() {
    for (int i = 0; i < 4; ++i) {
        SceneObject& ring = engine().instantiate(Ring);
        place(ring);
        rings.emplace_back(ring);
    }
}

void Ring_Controller::place(SceneObject& ring) {
    x += engine().random().range(Min_X_diff, Max_X_diff);
    y = engine().random().range(Min_Y, Max_Y);
    ring.set_world_position({x, y, 0});
}

void Ring_Controller::Ring_New_Position(SceneObject& ring) {
    place(ring);
}

void Ring_Controller::Reset_All_RingPo() {
    x = 0;
    for (int i = 0; i < 4; ++i) place(*checked_at(rings, i));
}

}  // namespace wingle
