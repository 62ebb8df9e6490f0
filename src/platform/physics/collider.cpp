/*
 * Ties a collider to its Box2D fixture: finds the owning Body, passes on material changes, builds
 * the geometry and takes the fixture down. PhysicsWorld creates the fixture, calling make_shape
 * when it meets a collider that has none.
 */
#include "platform/physics/collider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"

namespace wingle {

void Collider::attached() {
    engine().physics().add(*this);
}

Collider::~Collider() {
    engine().physics().remove(*this);
}

Body* Collider::body() const {
    for (SceneObject* o = &object(); o; o = o->parent()) {
        if (auto* b = o->find_component<Body>()) return b;
    }
    return nullptr;
}

void Collider::set_material(std::optional<PhysicsMaterial> m) {
    material_ = m;
    if (fixture_) {
        const PhysicsMaterial use = m.value_or(PhysicsMaterial{});
        fixture_->SetFriction(use.friction);
        fixture_->SetRestitution(use.bounciness);
        // Existing contacts keep their mixed values; reset them so the change shows at once.
        for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
}

void Collider::destroy_fixture() {
    // Destroying a Box2D body destroys its fixtures too, so only one of the two branches may run.
    if (own_body_) {
        own_body_->GetWorld()->DestroyBody(own_body_);
    } else if (fixture_) {
        fixture_->GetBody()->DestroyFixture(fixture_);
    }
    own_body_ = nullptr;
    fixture_ = nullptr;
}

void CircleCollider::make_shape(Vec2 at, float, Vec2 scale,
                                const std::function<void(const b2Shape&)>& use) const {
    b2CircleShape s;
    s.m_p.Set(at.x, at.y);
    // A circle cannot stretch into an ellipse, so the larger axis decides: radius 0.5 at scale (2,
    // -3) gives 1.5.
    s.m_radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    use(s);
}

void BoxCollider::make_shape(Vec2 at, float angle, Vec2 scale,
                             const std::function<void(const b2Shape&)>& use) const {
    b2PolygonShape s;
    // SetAsBox takes half extents: a size of 1 by 1 at scale (2, 1) gives 1 and 0.5.
    s.SetAsBox(size.x * std::fabs(scale.x) / 2, size.y * std::fabs(scale.y) / 2, {at.x, at.y},
               angle * deg_to_rad);
    use(s);
}

}  // namespace wingle
