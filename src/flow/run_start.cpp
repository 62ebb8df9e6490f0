/*
 * Moves the ball into and out of flight. end_flight leaves the body dynamic, so the ball goes on
 * moving until a caller stops it.
 */
#include "flow/run_start.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "run/player_script.h"

namespace wingle {

void launch_ball(Player_Script& ball) {
    Body& rb = *ball.Rb;
    rb.set_type(body_type::dynamic);
    rb.set_angular_drag(2);
    ball._Start_Playing = true;
    // Keeps the sideways speed and replaces the vertical one.
    rb.set_velocity({rb.velocity().x, ball.jumpForce});
}

void end_flight(Player_Script& ball) {
    ball._Start_Playing = false;
    ball.Rb->set_angular_drag(0);
    ball.object().component<CircleCollider>().set_material(ball.Player_Material);
}

}  // namespace wingle
