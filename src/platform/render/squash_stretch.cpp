/*
 * Compares the body's velocity with the last frame's and turns a jump into a fading wobble of the
 * target's scale.
 */
#include "platform/render/squash_stretch.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/body.h"

namespace wingle {

float SquashStretch::stretch() const {
    // With amount 0.2 a kick starts from 1.2 and an impact from 0.8.
    return 1 + sign_ * amount * std::exp(-8 * since_) * std::cos(17 * since_);
}

void SquashStretch::update() {
    const Vec2 v = body->velocity();
    // The first update has no earlier velocity to compare.
    if (seen_) {
        const Vec2 dv = v - last_;
        if (dv.y > kick_threshold) {
            sign_ = 1;
            since_ = 0;
        } else if (dv.length() > impact_threshold) {
            sign_ = -1;
            since_ = 0;
        }
    }
    last_ = v;
    seen_ = true;
    since_ += engine().time().delta();
    const float y = stretch();
    // About the same area: taller is thinner.
    target->scale.x = 2 - y;
    target->scale.y = y;
}

}  // namespace wingle
