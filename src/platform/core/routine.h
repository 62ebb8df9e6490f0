#pragma once

#include <coroutine>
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

        Routine get_return_object() { return Routine(handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // An inner routine that ends hands over to the one awaiting it.
        struct final_awaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(handle h) const noexcept {
                if (handle outer = h.promise().continuation) return outer;
                return std::noop_coroutine();
            }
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

  private:
    handle h_;
};

struct Routine::awaiter {
    Routine inner;
    handle outer;
    bool await_ready() const noexcept { return !inner.h_; }
    std::coroutine_handle<> await_suspend(handle h) noexcept {
        outer = h;
        inner.h_.promise().clock = h.promise().clock;
        inner.h_.promise().continuation = h;
        h.promise().inner = inner.h_;
        h.promise().waiting = wait_kind::none;
        return inner.h_;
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
