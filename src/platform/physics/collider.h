#pragma once

#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_material.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace wingle {

class Body;

// A shape that collides (or, as a trigger, only reports overlaps). It belongs to the nearest Body
// on its object or above it; with none it is a static collider of its own.
class Collider : public Component {
  public:
    ~Collider() override;

    bool is_trigger = false;
    Vec2 offset;
    unsigned short layer = layers::standard;
    unsigned short mask = layers::everything;

    const std::optional<PhysicsMaterial>& material() const { return material_; }
    void set_material(std::optional<PhysicsMaterial> m);
    Body* body() const;

  protected:
    void attached() override;
    // The shape in the body's frame: `at` is the collider centre and `angle` its rotation there;
    // `scale` the object's world scale.
    virtual void make_shape(Vec2 at, float angle, Vec2 scale,
                            const std::function<void(const b2Shape&)>& use) const = 0;

  private:
    friend class PhysicsWorld;
    void destroy_fixture();

    std::optional<PhysicsMaterial> material_;
    b2Fixture* fixture_ = nullptr;
    b2Body* own_body_ = nullptr;  // for a collider with no Body of its own
    bool filtered_out_ = false;
};

class CircleCollider : public Collider {
  public:
    float radius = 0.5f;

  protected:
    void make_shape(Vec2 at, float angle, Vec2 scale,
                    const std::function<void(const b2Shape&)>& use) const override;
};

class BoxCollider : public Collider {
  public:
    Vec2 size{1, 1};

  protected:
    void make_shape(Vec2 at, float angle, Vec2 scale,
                    const std::function<void(const b2Shape&)>& use) const override;
};

}  // namespace wingle
