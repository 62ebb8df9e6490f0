/*
 * Keeps a body's settings in the component's fields, and the setters pass them on once a Box2D
 * body exists. Until then the values wait for PhysicsWorld, which creates that body from them.
 * Angles are degrees on this side and radians in Box2D.
 */
#include "platform/physics/body.h"

#include <box2d/box2d.h>

#include "platform/core/engine.h"
#include "platform/physics/box2d_types.h"
#include "platform/physics/physics_world.h"

namespace wingle {

void Body::attached() {
    engine().physics().add(*this);
}

Body::~Body() {
    engine().physics().remove(*this);
}

void Body::set_type(body_type t) {
    type_ = t;
    if (body_) {
        body_->SetType(to_box2d(t));
        // Box2D recomputes the mass from the fixtures when the type changes, so the chosen mass is
        // put back.
        apply_mass();
        body_->SetAwake(true);
    }
}

Vec2 Body::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::set_velocity(Vec2 v) {
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity({v.x, v.y});
        body_->SetAwake(true);
    }
}

float Body::angular_velocity() const {
    return body_ ? body_->GetAngularVelocity() / deg_to_rad : angular_velocity_;
}

void Body::set_angular_velocity(float degrees_per_second) {
    angular_velocity_ = degrees_per_second;
    if (body_) body_->SetAngularVelocity(degrees_per_second * deg_to_rad);
}

void Body::set_gravity_scale(float s) {
    gravity_scale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Body::set_angular_drag(float d) {
    angular_drag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Body::set_linear_drag(float d) {
    linear_drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Body::set_mass(float m) {
    mass_ = m;
    apply_mass();
}

void Body::apply_mass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    const float scale = md.mass > 0 ? mass_ / md.mass : 1.0f;
    md.mass = mass_;
    // Fixtures of mass 4 and inertia 2 with a chosen mass of 1 give scale 0.25 and inertia 0.5.
    // Without inertia, as with triggers alone, a tenth of the mass is used.
    md.I = md.I > 0 ? md.I * scale : 0.1f * mass_;
    body_->SetMassData(&md);
}

}  // namespace wingle
