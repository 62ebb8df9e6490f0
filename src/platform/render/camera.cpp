/*
 * Keeps the last shake's strength, length and start, and works out the view's offset from them on
 * demand, so no update per frame is needed.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/engine.h"

namespace wingle {

void Camera::shake(float amplitude, float seconds) {
    amplitude_ = amplitude;
    seconds_ = seconds;
    shaken_at_ = engine().time().unscaled_now();
}

Vec2 Camera::shake_offset(double now) const {
    const double t = now - shaken_at_;
    // Also keeps a zero length out of the division below.
    if (seconds_ <= 0 || t < 0 || t >= seconds_) return {};
    const float left = 1 - static_cast<float>(t / seconds_);
    // Fades with the square: amplitude 2 is down to 0.5 halfway through.
    const float a = amplitude_ * left * left;
    // Two unrelated wobbles, so the picture jolts rather than circles.
    return {a * static_cast<float>(std::sin(t * 83)), a * static_cast<float>(std::cos(t * 61))};
}

SceneObject* main_camera(Engine& engine) {
    SceneObject* found = nullptr;
    engine.each<Camera>([&](Camera* c) {
        if (c->main && !found) found = &c->object();
    });
    return found;
}

}  // namespace wingle
