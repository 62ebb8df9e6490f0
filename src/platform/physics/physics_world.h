#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_material.h"

class b2World;

namespace wingle {

class Engine;
class Body;
class Collider;
class SceneObject;

struct RayHit {
    Collider* collider;
    SceneObject* object;  // the collider's object
    Vec2 point;
    float distance;
};

// The Box2D world: gravity (0, -9.81), 8 velocity and 3 position iterations. Contacts that begin
// during a step are collected and delivered after it, so handlers may change the world freely.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();

    void step(float dt);
    void deliver_contacts();
    // Sets the draw offset of every dynamic body to `fraction` (0 to 1) of the way from its last
    // step's start to its end; one that code has moved since is drawn where it stands.
    void interpolate(float fraction);

    // The first collider along the ray; one that holds the origin is hit at distance 0, and
    // triggers are hit too.
    std::optional<RayHit> ray_cast(Vec2 origin, Vec2 direction, float max_distance = 1e6f,
                                   unsigned short mask = layers::everything) const;

    // The pull on every body, before its own gravity scale.
    static constexpr Vec2 gravity{0, -9.81f};

    b2World& box2d() { return *world_; }

  private:
    friend class Body;
    friend class Collider;
    class contact_listener;
    struct begun {
        Ref<Collider> a, b;
        Vec2 point;
    };

    void add(Body& b) { bodies_.push_back(&b); }
    void add(Collider& c) { colliders_.push_back(&c); }
    void remove(Body& b);
    void remove(Collider& c);
    void sync_before_step();
    void sync_after_step();
    void ensure_body(Body& b);
    void ensure_fixture(Collider& c);
    void deliver(Collider& self, Collider& other, Vec2 point, bool trigger);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<contact_listener> listener_;
    std::vector<Body*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<begun> begun_;
    std::vector<begun> delivering_;
};

}  // namespace wingle
