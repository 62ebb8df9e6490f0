#pragma once

#include "platform/core/math.h"

namespace wingle {

class Player_Script;

// The flying ball as the physics step moves it, for looking ahead: gravity, the forward push, the
// body's drag and the jump that replaces the vertical speed.
struct Flight_Model {
    float jump = 7;
    float forward = 3.5f;
    float gravity = -9.81f * 2;  // already scaled by the body's gravity scale
    float mass = 1;
    float drag = 1;
    float step = 0.02f;

    // The constants of the ball as it flies now.
    static Flight_Model of(const Player_Script& ball);
};

struct Ball_State {
    Vec2 position;
    Vec2 velocity;
};

// One physics step: `jump` when a tap is applied at this step, `push` any other force that acts
// over it (a hoop's pull through its centre).
void step_flight(const Flight_Model& m, Ball_State& s, bool jump, Vec2 push = {});

}  // namespace wingle
