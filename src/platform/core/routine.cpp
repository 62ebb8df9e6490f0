#include "platform/core/routine.h"

#include <mutex>
#include <new>

#include "platform/core/game_time.h"

namespace wingle {
namespace {

// A sanitizer is to see each frame come and go on the heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool keep_frames = false;
#else
constexpr bool keep_frames = true;
#endif

// Frames of up to a kibibyte, by size in steps of 64 bytes, are cut once from a store made with
// the program and given back to a list of their size for the next routine of that size; larger
// ones, and any beyond the store, come from the heap. (std::pmr's pools would do it, but the web
// build's C++ library has no <memory_resource>.)
constexpr std::size_t frame_step = 64;
constexpr std::size_t frame_sizes = 16;
constexpr std::size_t store_bytes = 64 * 1024;

struct frame_store {
    std::mutex mutex;  // routines of any thread share it
    alignas(std::max_align_t) std::byte bytes[store_bytes];
    std::size_t used = 0;
    void* free[frame_sizes] = {};  // each free frame holds the next one of its size

    bool holds(const void* p) const { return p >= bytes && p < bytes + store_bytes; }
};

frame_store& store() {
    static frame_store s;
    return s;
}

std::size_t steps_of(std::size_t size) {
    return (size + frame_step - 1) / frame_step;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t steps = steps_of(size);
    if (!keep_frames || steps == 0 || steps > frame_sizes) return ::operator new(size);
    frame_store& s = store();
    std::lock_guard lock(s.mutex);
    if (void* frame = s.free[steps - 1]) {
        s.free[steps - 1] = *static_cast<void**>(frame);
        return frame;
    }
    const std::size_t bytes = steps * frame_step;
    if (bytes > store_bytes - s.used) return ::operator new(size);
    void* frame = s.bytes + s.used;
    s.used += bytes;
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    frame_store& s = store();
    if (!keep_frames || !s.holds(frame)) {
        ::operator delete(frame);
        return;
    }
    std::lock_guard lock(s.mutex);
    void*& head = s.free[steps_of(size) - 1];
    *static_cast<void**>(frame) = head;
    head = frame;
}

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
