/*
 * Deterministic random numbers from one 64-bit state, which each draw advances, so the order of
 * calls decides the values.
 */
#pragma once

#include <cstdint>

namespace wingle::synth {

// PCG32: seeded per sound so every build renders the same bytes.
class Rng {
  public:
    explicit Rng(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {
        next_u32();
    }

    std::uint32_t next_u32() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto shuffled = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
        const auto rot = static_cast<std::uint32_t>(old >> 59U);
        // Rotates right by rot; the mask turns a shift of 32, undefined when rot is 0, into 0.
        return (shuffled >> rot) | (shuffled << ((32U - rot) & 31U));
    }

    double uniform() { return next_u32() * (1.0 / 4294967296.0); }
    double bipolar() { return 2.0 * uniform() - 1.0; }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  private:
    std::uint64_t state_;
};

}  // namespace wingle::synth
