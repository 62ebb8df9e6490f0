/*
 * Keeps scene objects and a Box2D world in agreement around each fixed step. Before a step,
 * missing Box2D bodies and fixtures are made, moved objects teleport their bodies and gathered
 * forces are applied; after it, dynamic bodies write their transforms back. Contacts that begin
 * inside the step are queued as weak references and handed to components by a separate call, which
 * belongs after the step. Drawing offsets and ray casts work from the state the last step left.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/box2d_types.h"
#include "platform/physics/collider.h"

namespace wingle {
namespace {

// World units for positions, radians for angles. It absorbs the rounding of an angle's trip to
// degrees and back, which would otherwise count as a move and wake the body.
constexpr float teleport_epsilon = 1e-5f;

// Reads back the pointer that `ensure_fixture` stored; null for a fixture that carries no user
// data.
Collider* collider_of(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Puts a Box2D body where its object stands, when code has moved the object since the last step.
void teleport_if_moved(b2Body* b, const SceneObject& o) {
    const Vec3 p = o.world_position();
    const float angle = o.world_rotation() * deg_to_rad;
    const b2Vec2 bp = b->GetPosition();
    if (std::fabs(bp.x - p.x) > teleport_epsilon || std::fabs(bp.y - p.y) > teleport_epsilon ||
        std::fabs(b->GetAngle() - angle) > teleport_epsilon) {
        b->SetTransform({p.x, p.y}, angle);
        // `SetTransform` does not wake a sleeping body: one moved into the air would hang there.
        b->SetAwake(true);
    }
}

}  // namespace

// Only queues: Box2D locks its world during a step, so no body or fixture can be made or destroyed
// from inside a callback.
class PhysicsWorld::contact_listener : public b2ContactListener {
  public:
    explicit contact_listener(PhysicsWorld& w) : world_(w) {}
    void BeginContact(b2Contact* contact) override {
        Collider* a = collider_of(contact->GetFixtureA());
        Collider* b = collider_of(contact->GetFixtureB());
        if (!a || !b) return;
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        Vec2 point{m.points[0].x, m.points[0].y};
        // A sensor overlap has no manifold points, so the centre of the second fixture's bounding
        // box stands in for the point of touch.
        if (contact->GetManifold()->pointCount == 0) {
            const b2Vec2 c = contact->GetFixtureB()->GetAABB(0).GetCenter();
            point = {c.x, c.y};
        }
        world_.begun_.push_back({Ref<Collider>(a), Ref<Collider>(b), point});
    }

  private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))),
      listener_(std::make_unique<contact_listener>(*this)) {
    world_->SetContactListener(listener_.get());
    // More than a step of the game ever begins, so that the lists never grow in play.
    begun_.reserve(64);
    delivering_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // The listener is declared after the world and so destroyed before it; the world must drop its
    // pointer first.
    world_->SetContactListener(nullptr);
}

void PhysicsWorld::remove(Body& b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    if (!b.body_) return;
    // Fixtures of child colliders go with the body; they must forget it.
    for (auto* c : colliders_) {
        if (c->fixture_ && !c->own_body_ && c->fixture_->GetBody() == b.body_)
            c->fixture_ = nullptr;
    }
    // Must come after the loop above, which still reads the fixtures this call frees. Colliders
    // left without a fixture get a new one at the next step.
    world_->DestroyBody(b.body_);
    b.body_ = nullptr;
}

void PhysicsWorld::remove(Collider& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    c.destroy_fixture();
}

// Bodies are made late, at the first sync, so what was set on the component before then (velocity,
// drag, gravity scale) takes effect here.
void PhysicsWorld::ensure_body(Body& b) {
    if (b.body_) return;
    const SceneObject& o = b.object();
    b2BodyDef def;
    def.type = to_box2d(b.type_);
    const Vec3 p = o.world_position();
    def.position.Set(p.x, p.y);
    def.angle = o.world_rotation() * deg_to_rad;
    def.linearVelocity.Set(b.velocity_.x, b.velocity_.y);
    def.angularVelocity = b.angular_velocity_ * deg_to_rad;
    def.linearDamping = b.linear_drag_;
    def.angularDamping = b.angular_drag_;
    def.gravityScale = b.gravity_scale_;
    def.fixedRotation = b.fixed_rotation;
    // Continuous collision against other dynamic bodies too, so that fast ones do not pass through
    // each other.
    def.bullet = b.type_ == body_type::dynamic;
    b.body_ = world_->CreateBody(&def);
}

// While a fixture exists, only a change of the active state and, for a collider with its own body,
// a move are followed here. Offset, shape and trigger flag are read when the fixture is made.
void PhysicsWorld::ensure_fixture(Collider& c) {
    const SceneObject& o = c.object();
    const bool active = o.active_in_hierarchy();
    if (c.fixture_) {
        // The two flags are opposites when up to date, so equal values mean the state has flipped:
        // active and still filtered out, or inactive and not yet filtered.
        if (active == c.filtered_out_) {
            // Inactive objects keep their fixture but meet nothing.
            b2Filter f;
            f.categoryBits = c.layer;
            f.maskBits = active ? c.mask : 0;
            c.fixture_->SetFilterData(f);
            c.filtered_out_ = !active;
        }
        if (c.own_body_) teleport_if_moved(c.own_body_, o);
        return;
    }
    Body* owner = c.body();
    b2Body* target = nullptr;
    Vec2 at = c.offset;
    float angle = 0;
    const Vec2 scale = o.world_scale();
    // For a collider with its own body, which already carries the object's position and angle,
    // scaling is enough: offset (1, 0) at scale (2, 1) gives (2, 0).
    at = {at.x * scale.x, at.y * scale.y};
    if (owner) {
        ensure_body(*owner);
        target = owner->body_;
        const SceneObject& bo = owner->object();
        const Vec2 centre = o.to_world(c.offset);
        // World offset from the body, turned back into its frame. With the body at (2, 0) turned
        // 90 degrees and the centre at (2, 1), the difference (0, 1) becomes (1, 0).
        at = rotate(centre - bo.world_position().xy(), -bo.world_rotation());
        angle = o.world_rotation() - bo.world_rotation();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vec3 p = o.world_position();
        def.position.Set(p.x, p.y);
        def.angle = o.world_rotation() * deg_to_rad;
        c.own_body_ = world_->CreateBody(&def);
        target = c.own_body_;
        at = rotate(at, 0);
    }
    c.make_shape(at, angle, scale, [&](const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        // Zero density keeps a trigger from adding to its body's mass.
        def.density = c.is_trigger ? 0.0f : 1.0f;
        const PhysicsMaterial m = c.material_.value_or(PhysicsMaterial{});
        def.friction = m.friction;
        def.restitution = m.bounciness;
        def.restitutionThreshold = 0.5f;
        def.isSensor = c.is_trigger;
        def.filter.categoryBits = c.layer;
        def.filter.maskBits = active ? c.mask : 0;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixture_ = target->CreateFixture(&def);
    });
    c.filtered_out_ = !active;
    // Adding a fixture with density makes Box2D recompute the body's mass from its shapes, so the
    // component's own mass is put back.
    if (owner) owner->apply_mass();
}

void PhysicsWorld::sync_before_step() {
    for (auto* b : bodies_) {
        ensure_body(*b);
        const SceneObject& o = b->object();
        const bool active = o.active_in_hierarchy();
        // Disabling a body drops its contacts, so those still touching when it is enabled again
        // are reported as new.
        if (b->body_->IsEnabled() != active) b->body_->SetEnabled(active);
        teleport_if_moved(b->body_, o);
        // A teleport starts the drawn path afresh, so a body put back never smears across.
        const b2Vec2 p = b->body_->GetPosition();
        b->stepped_from_ = {p.x, p.y};
        b->turned_from_ = b->body_->GetAngle() / deg_to_rad;
    }
    for (auto* c : colliders_) ensure_fixture(*c);
    for (auto* b : bodies_) {
        const Vec2 f = b->pending_force_;
        // Cleared whatever the type, so a force given to a body that is not dynamic is dropped,
        // not saved up. Zero forces are skipped below because applying one would wake a sleeping
        // body.
        b->pending_force_ = {};
        if (b->type_ == body_type::dynamic && (f.x != 0 || f.y != 0)) {
            b->body_->ApplyForceToCenter({f.x, f.y}, true);
        }
    }
}

void PhysicsWorld::sync_after_step() {
    for (auto* b : bodies_) {
        // Static and kinematic bodies take their place from their objects, never the other way
        // round.
        if (b->type_ != body_type::dynamic || !b->body_->IsEnabled()) continue;
        SceneObject& o = b->object();
        const b2Vec2 p = b->body_->GetPosition();
        const float z = o.world_position().z;
        o.set_world_position({p.x, p.y, z});
        o.set_world_rotation(b->body_->GetAngle() / deg_to_rad);
        b->stepped_to_ = {p.x, p.y};
        b->turned_to_ = b->body_->GetAngle() / deg_to_rad;
        b->stepped_ = true;
    }
}

void PhysicsWorld::interpolate(float fraction) {
    for (auto* b : bodies_) {
        SceneObject& o = b->object();
        // Reset before the checks, so a body skipped below is drawn where it stands.
        o.draw_shift = {};
        o.draw_turn = 0;
        // What code moves in the steps glides by the engine's StepGlide, which knows a move
        // made in a step from one made between them.
        if (!b->stepped_ || b->type_ != body_type::dynamic || !b->body_ || !b->body_->IsEnabled())
            continue;
        const Vec2 at = o.world_position().xy();
        if (std::fabs(at.x - b->stepped_to_.x) > teleport_epsilon ||
            std::fabs(at.y - b->stepped_to_.y) > teleport_epsilon)
            continue;
        // The object already stands at the step's end, so the shift points backwards: a move from
        // 0 to 2 at fraction 0.25 gives 2 * -0.75 = -1.5, drawn at 0.5.
        const float back = fraction - 1;
        o.draw_shift = (b->stepped_to_ - b->stepped_from_) * back;
        o.draw_turn = (b->turned_to_ - b->turned_from_) * back;
    }
}

void PhysicsWorld::step(float dt) {
    sync_before_step();
    world_->Step(dt, 8, 3);
    world_->ClearForces();
    sync_after_step();
}

// Tells the components on the collider's object and, when its Body sits on another object, those
// there too. Each target is checked at its turn, as a handler on the first may have removed or
// deactivated the second.
void PhysicsWorld::deliver(Collider& self, Collider& other, Vec2 point, bool trigger) {
    const Contact contact{Ref<SceneObject>(other.object()), other.object().tag, point};
    SceneObject* targets[2] = {&self.object(), nullptr};
    if (Body* b = self.body(); b && &b->object() != &self.object()) targets[1] = &b->object();
    for (SceneObject* t : targets) {
        if (!t || t->marked_for_removal() || !t->active_in_hierarchy()) continue;
        const size_t n = t->components().size();
        // Handlers may add or remove components: the fixed `n` leaves out those added now, and the
        // live size keeps the index in range.
        for (size_t i = 0; i < n && i < t->components().size(); ++i) {
            Component* comp = t->components()[i].get();
            if (!comp->enabled || !comp->started()) continue;
            if (trigger) {
                engine_.guard("on_trigger_enter", [&] { comp->on_trigger_enter(contact); });
            } else {
                engine_.guard("on_collision_enter", [&] { comp->on_collision_enter(contact); });
            }
        }
    }
}

void PhysicsWorld::deliver_contacts() {
    // Swapped, not moved, so that both lists keep their memory from step to step.
    delivering_.swap(begun_);
    begun_.clear();
    for (auto& c : delivering_) {
        if (!c.a.valid() || !c.b.valid()) continue;
        // Read once, so both sides get the same kind of call even if a handler changes the flag.
        const bool trigger = c.a->is_trigger || c.b->is_trigger;
        deliver(*c.a, *c.b, c.point, trigger);
        // The first side's handlers may have destroyed either collider.
        if (!c.a.valid() || !c.b.valid()) continue;
        deliver(*c.b, *c.a, c.point, trigger);
    }
    delivering_.clear();
}

std::optional<RayHit> PhysicsWorld::ray_cast(Vec2 origin, Vec2 direction, float max_distance,
                                             unsigned short mask) const {
    const float len = direction.length();
    // No direction means no hit, even when the origin lies inside a collider.
    if (len <= 0) return std::nullopt;
    const Vec2 dir = direction * (1.0f / len);

    // A ray that starts inside a collider hits it at once.
    struct inside_query : b2QueryCallback {
        b2Vec2 p;
        unsigned short mask;
        b2Fixture* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            // A zero mask marks a fixture of an inactive object, which rays pass through.
            if ((f->GetFilterData().categoryBits & mask) == 0 || f->GetFilterData().maskBits == 0)
                return true;
            if (f->TestPoint(p)) {
                found = f;
                // Ends the query; among several colliders holding the origin, which one is found
                // is not ordered.
                return false;
            }
            return true;
        }
    } inside;
    inside.p = {origin.x, origin.y};
    inside.mask = mask;
    b2AABB box;
    box.lowerBound = {origin.x - 1e-3f, origin.y - 1e-3f};
    box.upperBound = {origin.x + 1e-3f, origin.y + 1e-3f};
    world_->QueryAABB(&inside, box);
    if (inside.found) {
        Collider* c = collider_of(inside.found);
        return RayHit{c, &c->object(), origin, 0};
    }

    struct nearest : b2RayCastCallback {
        unsigned short mask;
        b2Fixture* found = nullptr;
        b2Vec2 point;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
            if ((f->GetFilterData().categoryBits & mask) == 0 || f->GetFilterData().maskBits == 0)
                return -1;
            found = f;
            point = p;
            fraction = frac;
            // Clips the ray to this hit, so later reports can only be nearer: after 0.6, a hit at
            // 0.3 replaces it, and the last one kept is the nearest. The -1 above skips a fixture
            // without clipping.
            return frac;
        }
    } cb;
    cb.mask = mask;
    // Caps the ray at 10000 units, even with the larger default distance.
    const float reach = std::min(max_distance, 1e4f);
    world_->RayCast(&cb, {origin.x, origin.y},
                    {origin.x + dir.x * reach, origin.y + dir.y * reach});
    if (!cb.found) return std::nullopt;
    Collider* c = collider_of(cb.found);
    // `dir` has length 1, so the fraction of `reach` is a world distance: 0.25 of 40 is 10.
    return RayHit{c, &c->object(), {cb.point.x, cb.point.y}, cb.fraction * reach};
}

}  // namespace wingle
