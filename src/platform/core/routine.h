#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace wingle {

class GameTime;

enum class wait_kind { none, seconds, unscaled_seconds, next_frame, end_of_frame };

// A timed sequence written as a C++20 coroutine:
//     Routine Game_Over_1() { co_await wait_seconds(2); ... }
// Start it with Component::start_routine; it runs at once up to its first wait.
class Routine {
  public:
    struct promise_type {
        wait_kind waiting = wait_kind::none;
        double resume_at = 0;  // for the timed waits
        long frame = 0;        // frame in which the routine last suspended
        const GameTime* clock = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using handle = std::coroutine_handle<promise_type>;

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

  private:
    handle h_;
};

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
