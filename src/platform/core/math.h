/*
 * Supplies plain value types for positions and colours, with small helpers to rotate, blend and
 * add. Nothing here keeps state, so the functions can be called in any order.
 */
#pragma once

#include <cmath>
#include <limits>

namespace wingle {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

inline constexpr float deg_to_rad = 3.14159265358979323846f / 180.0f;

// Positive angles turn x towards y: (1, 0) by 90 degrees gives about (0, 1).
inline Vec2 rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * deg_to_rad), s = std::sin(degrees * deg_to_rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// t is not clamped, so values outside 0 to 1 extrapolate: lerp(0, 10, 1.5) gives 15.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// a + b held within int's range instead of overflowing: a count that reaches the top stays there.
inline int saturating_add(int a, int b) {
    // Summed in a wider type because int overflow is undefined: 2147483647 + 1 becomes 2147483648
    // here and is then cut back to 2147483647.
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace wingle
