#include "platform/render/flash.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace wingle {

void Flash::start() {
    // Room for the sprites it has now, so that a first blink in play grows no list.
    size_t sprites = 0;
    each_sprite(object(), [&](SpriteRenderer&) { ++sprites; });
    kept_.reserve(sprites);
}

void Flash::play(Color color, float seconds, int blinks) {
    restore();
    each_sprite(object(), [&](SpriteRenderer& s) { kept_.push_back({&s, s.color}); });
    color_ = color;
    seconds_ = left_ = seconds;
    blinks_ = blinks;
    update_colors();
}

float Flash::strength() const {
    if (left_ <= 0 || seconds_ <= 0) return 0;
    const float t = 1 - left_ / seconds_;
    // Full at the start of each blink, fading within it.
    const float phase = t * static_cast<float>(blinks_);
    // With 3 blinks and half the time gone the phase is 1.5, so strength is 0.5.
    return 1 - (phase - std::floor(phase));
}

void Flash::update() {
    if (left_ <= 0) return;
    left_ -= engine().time().delta();
    if (left_ <= 0) {
        restore();
        return;
    }
    update_colors();
}

void Flash::update_colors() {
    const float k = strength();
    for (const kept& k2 : kept_) {
        const Color c = lerp(k2.color, color_, k);
        k2.sprite->color = {c.r, c.g, c.b, k2.color.a};
    }
}

void Flash::restore() {
    for (const kept& k : kept_) k.sprite->color = k.color;
    kept_.clear();
    left_ = 0;
}

}  // namespace wingle
