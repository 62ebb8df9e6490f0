#include "autoplay/flight_model.h"

namespace wingle {

Flight_Model Flight_Model::of(const Player_Script& ball) {
    Flight_Model m;
    m.jump = ball.jumpForce;
    m.forward = ball.forward_speed();
    m.gravity = PhysicsWorld::gravity.y * ball.Rb->gravity_scale();
    m.mass = ball.Rb->mass();
    m.drag = ball.Rb->linear_drag();
    m.step = GameTime::fixed_step;
    return m;
}

void step_flight(const Flight_Model& m, Ball_State& s, bool jump, Vec2 push) {
    // The order of the engine's step: the jump is set before it, then velocity, drag, position.
    if (jump) s.velocity.y = m.jump;
    const Vec2 force{m.forward + push.x, push.y};
    s.velocity.x += m.step * force.x / m.mass;
    s.velocity.y += m.step * (m.gravity + force.y / m.mass);
    s.velocity = s.velocity * (1.0f / (1.0f + m.step * m.drag));
    s.position = s.position + s.velocity * m.step;
}

}  // namespace wingle
