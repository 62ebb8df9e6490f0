/*
 * Paces headless frames against a running deadline, so time spent working shortens the sleep
 * instead of adding to it.
 */
#include "platform/app/headless_backend.h"

#include <thread>

namespace wingle {

void HeadlessBackend::end_frame(Engine&) {
    if (fast_) return;
    next_ += std::chrono::microseconds(16667);
    const auto now = clock::now();
    // After a slow frame the deadline restarts from now, so the following frames are not rushed to
    // catch up.
    if (next_ < now) next_ = now;
    std::this_thread::sleep_until(next_);
}

}  // namespace wingle
