/*
 * Compares the label's text with a stored copy and stamps unscaled time on a change; zoom derives
 * the bounce from that stamp.
 */
#include "platform/ui/pop_on_change.h"

#include "platform/core/engine.h"
#include "platform/ui/easing.h"
#include "platform/ui/label.h"

namespace wingle {

void PopOnChange::start() {
    last_ = object().component<Label>().text;
}

void PopOnChange::update() {
    const long frame = engine().time().frame();
    // A gap in updates counts as reappearing: last seen in frame 10, updated in 12, 10 < 11.
    const bool shown_again = on_show && seen_frame_ < frame - 1;
    seen_frame_ = frame;
    const std::string& now = object().component<Label>().text;
    if (now == last_ && !shown_again) return;
    last_ = now;
    changed_at_ = engine().time().unscaled_now();
}

float PopOnChange::zoom(double now) const {
    // By 0.6 s the swing is under 0.5% of `amount`, so ending it makes no visible jump.
    if (changed_at_ < 0 || now - changed_at_ > 0.6) return 1;
    return spring_back(1 + amount, static_cast<float>(now - changed_at_));
}

}  // namespace wingle
