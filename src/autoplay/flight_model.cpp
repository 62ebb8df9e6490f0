/*
 * Reads the flight constants off the live ball, gravity already multiplied by its body's scale,
 * for stepping flights ahead.
 */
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

}  // namespace wingle
