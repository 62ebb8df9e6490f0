#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;

namespace wingle {

enum class body_type { static_body, kinematic, dynamic };

// A rigid body on Box2D. Code that moves the object's transform teleports the body at the next
// step; a dynamic body writes its position back after every step and is drawn between its last
// two steps.
class Body : public Component {
  public:
    ~Body() override;

    body_type type() const { return type_; }
    void set_type(body_type t);
    Vec2 velocity() const;
    // Replaces the body's velocity at once.
    void set_velocity(Vec2 v);
    float angular_velocity() const;
    void set_angular_velocity(float degrees_per_second);
    // A continuous force, applied over the next physics step.
    void add_force(Vec2 f) { pending_force_ = pending_force_ + f; }
    Vec2 pending_force() const { return pending_force_; }

    float gravity_scale() const { return gravity_scale_; }
    void set_gravity_scale(float s);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float d);
    float linear_drag() const { return linear_drag_; }
    void set_linear_drag(float d);
    float mass() const { return mass_; }
    void set_mass(float m);
    bool fixed_rotation = false;

    b2Body* box2d() const { return body_; }

  protected:
    void attached() override;

  private:
    friend class PhysicsWorld;
    void apply_mass();

    b2Body* body_ = nullptr;
    body_type type_ = body_type::dynamic;
    Vec2 velocity_;  // kept until the Box2D body exists
    float angular_velocity_ = 0;
    Vec2 pending_force_;
    // Where the last physics step took the body from and to, for drawing between them.
    Vec2 stepped_from_, stepped_to_;
    float turned_from_ = 0, turned_to_ = 0;
    bool stepped_ = false;
    float gravity_scale_ = 1;
    float angular_drag_ = 0.05f;
    float linear_drag_ = 0;
    float mass_ = 1;
};

}  // namespace wingle
