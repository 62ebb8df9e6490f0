#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace wingle {

class GameTime;

enum class wait_kind { none, seconds, unscaled_seconds, next_frame, end_of_frame };

// A timed sequence written as a C++20 coroutine:
//     Routine Game_Over_1() { co_await wait_seconds(2); ... }
// Start it with Component::start_routine; it runs at once up to its first wait. A routine made and
// dropped never runs, hence [[nodiscard]]. A routine may await another one:
//     co_await Fad_In(panel);
// which runs it at once up to its first wait and goes on when it has ended; both belong to the
// component that started the outer one, and a missing reference in the inner one ends both.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        wait_kind waiting = wait_kind::none;
        double resume_at = 0;  // for the timed waits
        long frame = 0;        // frame in which the routine last suspended
        const GameTime* clock = nullptr;
        std::exception_ptr error;
        handle inner;         // the routine this one awaits, if any
        handle continuation;  // the routine awaiting this one, if any

        // Frames come from a store kept for them, so that a routine started in play asks for
        // no memory (Routine::frame_store).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // An inner routine stays at its end; whoever resumed it goes on with the one awaiting it
        // (resume_chain). Not by handing over from here: that transfer needs tail calls, which
        // not every browser's WebAssembly has.
        struct final_awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        final_awaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    handle release() { return std::exchange(h_, {}); }
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

    // Awaiting a routine from another one; the awaiter owns the inner routine until it has ended.
    struct awaiter;
    awaiter operator co_await() && noexcept;
    // A routine kept in a variable is awaited as co_await std::move(r): it runs only once.
    awaiter operator co_await() & = delete;
    // Innermost routine of an awaiting chain: the one whose wait counts.
    static handle innermost(handle h) {
        while (h && h.promise().inner) h = h.promise().inner;
        return h;
    }

    // Resumes the innermost routine of an awaiting chain, and then each one awaiting a routine
    // that has just ended.
    static void resume_chain(handle outermost) {
        handle running = innermost(outermost);
        running.promise().waiting = wait_kind::none;
        running.resume();
        while (running != outermost && running.done() && running.promise().continuation) {
            running = running.promise().continuation;
            running.resume();
        }
    }

  private:
    handle h_;
};

struct Routine::awaiter {
    Routine inner;
    handle outer;
    bool await_ready() const noexcept { return !inner.h_; }
    // Runs the inner routine at once; one that ends without waiting lets this one go on at once,
    // and only one that waits is handed this one to go on with when it ends.
    bool await_suspend(handle h) {
        outer = h;
        inner.h_.promise().clock = h.promise().clock;
        h.promise().inner = inner.h_;
        h.promise().waiting = wait_kind::none;
        inner.h_.resume();
        if (inner.h_.done()) return false;
        inner.h_.promise().continuation = h;
        return true;
    }
    void await_resume() {
        if (outer) outer.promise().inner = {};
        if (inner.h_ && inner.h_.promise().error) std::rethrow_exception(inner.h_.promise().error);
    }
};

inline Routine::awaiter Routine::operator co_await() && noexcept {
    return awaiter{std::move(*this), {}};
}

// Awaitables. Each records what it waits for in the routine's promise; the engine resumes it.
struct wait_seconds {
    explicit wait_seconds(double s, bool unscaled = false) : seconds(s), unscaled_(unscaled) {}
    double seconds;
    bool unscaled_;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits in real time, ignoring the time scale.
struct wait_seconds_unscaled : wait_seconds {
    explicit wait_seconds_unscaled(double s) : wait_seconds(s, true) {}
};

struct next_frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct end_of_frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace wingle
