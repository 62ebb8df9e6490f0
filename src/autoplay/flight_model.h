#pragma once

#include "platform/core/game_time.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "run/player_script.h"

namespace wingle {

// The flying ball as the physics step moves it, for looking ahead: gravity, the forward push, the
// body's drag and the jump that replaces the vertical speed.
struct Flight_Model {
    float jump = Player_Script::normal_flight.jump;
    float forward = Player_Script::normal_flight.speed;
    // Already scaled by the body's gravity scale.
    float gravity = PhysicsWorld::gravity.y * Player_Script::normal_flight.gravity_scale;
    float mass = Player_Script::mass;
    float drag = Player_Script::drag;
    float step = GameTime::fixed_step;

    // The constants of the ball as it flies now.
    static Flight_Model of(const Player_Script& ball);
    bool operator==(const Flight_Model&) const = default;
};

struct Ball_State {
    Vec2 position;
    Vec2 velocity;
};

// One physics step: `jump` when a tap is applied at this step, `push` any other force that acts
// over it (a hoop's pull through its centre).
// Inline: the look-ahead takes hundreds of thousands of these a second.
inline void step_flight(const Flight_Model& m, Ball_State& s, bool jump, Vec2 push = {}) {
    // The order of the engine's step: the jump is set before it, then velocity, drag, position.
    if (jump) s.velocity.y = m.jump;
    const Vec2 force{m.forward + push.x, push.y};
    s.velocity.x += m.step * force.x / m.mass;
    s.velocity.y += m.step * (m.gravity + force.y / m.mass);
    s.velocity = s.velocity * (1.0f / (1.0f + m.step * m.drag));
    s.position = s.position + s.velocity * m.step;
}

}  // namespace wingle
