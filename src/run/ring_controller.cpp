/*
 * Lays hoops out along one running position, x, where the last hoop was put. Every placement goes
 * through place, which moves x on by a random gap, so the same four hoops are reused and a moved
 * one lands at the course's end.
 */
#include "run/ring_controller.h"

#include "platform/core/checked.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "run/ring_script.h"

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
    ring.cut_glide();
}

void Ring_Controller::Ring_New_Position(SceneObject& ring) {
    place(ring);
}

void Ring_Controller::clear_way_from(float ball_x) {
    // Each move puts a hoop beyond the course's end, which grows by at least the smallest gap, so
    // this ends once the end is past the room ahead.
    while (true) {
        SceneObject* nearest = nullptr;
        for (const auto& ring : rings) {
            if (!ring.valid()) continue;
            const Ring_Script* judge = ring->find_component<Ring_Script>();
            // A hoop already passed cannot be judged missed, so it may stay.
            if (!judge || judge->got_point()) continue;
            const float d = ball_x - ring->world_position().x;
            // With the ball at 10, this leaves hoops between 8.5 and 12, both ends excluded.
            if (d <= -room_ahead || d >= Ring_Script::miss_seen_until) continue;
            // Taking the leftmost first keeps the hoops in order.
            if (!nearest || ring->world_position().x < nearest->world_position().x)
                nearest = &*ring;
        }
        if (!nearest) return;
        place(*nearest);
    }
}

void Ring_Controller::Reset_All_RingPo() {
    // The first hoop then lands 2.5 to 8 from the origin; start must have filled the list before.
    x = 0;
    for (int i = 0; i < 4; ++i) place(*checked_at(rings, i));
}

}  // namespace wingle
