#pragma once

#include <chrono>
#include <thread>

namespace wingle::testing {

// Polls `done` until it holds or `seconds` pass; true when it held.
template <typename F>
bool within_seconds(double seconds, F done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace wingle::testing
