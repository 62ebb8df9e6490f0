#include "platform/app/frame_watchdog.h"

#include <algorithm>

namespace wingle {

namespace {
// A longer gap is a stall (the browser busy elsewhere, a tab coming back), not slow drawing: it
// counts as this long, so one stall cannot fill a window on its own.
constexpr float longest_counted = 0.1f;
}  // namespace

FrameWatchdog::FrameWatchdog(float budget, float window, float settle)
    : budget_(budget), window_(window), settle_(settle) {}

bool FrameWatchdog::over_budget(float seconds) {
    if (fired_) return false;
    seconds = std::clamp(seconds, 0.0f, longest_counted);
    if (settled_ < settle_) {
        settled_ += seconds;
        return false;
    }
    frames_.push_back(seconds);
    in_window_ += seconds;
    if (in_window_ < window_) return false;
    const auto middle = frames_.begin() + static_cast<long>(frames_.size() / 2);
    std::nth_element(frames_.begin(), middle, frames_.end());
    fired_ = *middle > budget_;
    frames_.clear();
    in_window_ = 0;
    return fired_;
}

}  // namespace wingle
