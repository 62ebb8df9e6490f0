/*
 * Records in the suspending routine's promise what it waits for and the frame it stopped in;
 * nothing here resumes it.
 */
#include "platform/core/routine.h"

#include "platform/core/game_time.h"

namespace wingle {

void wait_seconds::await_suspend(Routine::handle h) const noexcept {
    auto& p = h.promise();
    p.waiting = unscaled_ ? wait_kind::unscaled_seconds : wait_kind::seconds;
    // The deadline is absolute on the chosen clock: 2 seconds awaited at 10 gives resume_at 12.
    // Without a clock it counts from 0.
    const double now = p.clock ? (unscaled_ ? p.clock->unscaled_now() : p.clock->now()) : 0;
    p.resume_at = now + seconds;
    p.frame = p.clock ? p.clock->frame() : 0;
}

void next_frame::await_suspend(Routine::handle h) const noexcept {
    auto& p = h.promise();
    p.waiting = wait_kind::next_frame;
    p.frame = p.clock ? p.clock->frame() : 0;
}

void end_of_frame::await_suspend(Routine::handle h) const noexcept {
    auto& p = h.promise();
    p.waiting = wait_kind::end_of_frame;
    p.frame = p.clock ? p.clock->frame() : 0;
}

}  // namespace wingle
