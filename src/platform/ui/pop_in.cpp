/*
 * Turns the time since an element appeared into a size factor and an opacity.
 */
#include "platform/ui/pop_in.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/easing.h"

namespace wingle {

float PopIn::zoom(double now) const {
    if (shown_at_ < 0) return 1;
    const float t = static_cast<float>(now - shown_at_) / duration;
    if (t >= 1) return 1;
    // The curve passes 1, so the size briefly exceeds full; max holds it at `from` if now precedes
    // shown_at_.
    return from + (1 - from) * ease_out_back(std::max(t, 0.0f));
}

float PopIn::opacity(double now) const {
    if (shown_at_ < 0) return 1;
    return std::clamp(static_cast<float>(now - shown_at_) / opaque_after, 0.0f, 1.0f);
}

void PopIn::update() {
    mark_shown(engine().time().frame(), engine().time().unscaled_now());
}

}  // namespace wingle
