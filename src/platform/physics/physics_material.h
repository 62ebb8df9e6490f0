#pragma once

namespace wingle {

// Surface of a collider. A collider without one uses friction 0.4 and no bounce.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

// Collision layers: a collider meets another only when each one's mask holds the other's layer.
namespace layers {
inline constexpr unsigned short everything = 0xFFFF;
inline constexpr unsigned short standard = 0x0001;
}  // namespace layers

}  // namespace wingle
