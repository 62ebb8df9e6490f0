#pragma once

#include <cmath>

namespace wingle {

// Easing curves over t in [0, 1], 0 at 0 and 1 at 1.
inline float ease_out_quad(float t) {
    return 1 - (1 - t) * (1 - t);
}
inline float ease_in_quad(float t) {
    return t * t;
}
// Overshoots a little before it settles, like something set down with a bounce.
inline float ease_out_back(float t) {
    constexpr float c = 1.70158f;
    const float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
// A damped spring let go at `from` times its rest length: overshoots and settles at 1.
inline float spring_back(float from, float seconds) {
    return 1 - (1 - from) * std::exp(-9 * seconds) * std::cos(22 * seconds);
}

}  // namespace wingle
