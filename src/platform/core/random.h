#pragma once

#include <cstdint>
#include <random>

namespace wingle {

// Uniform random numbers for game code. Unseeded it starts from the system's entropy; tests and
// `--seed` make a run repeatable. The numbers are made here from the generator's raw output, not
// by the standard library's distributions, which differ between libraries: a seed gives the same
// course in every build.
class Random {
  public:
    Random() : gen_(std::random_device{}()) {}
    void seed(std::uint32_t s) {
        gen_.seed(s);
        seed_ = s;
        draws_ = 0;
    }

    // A float between a and b, both ends included.
    float range(float a, float b) {
        if (b < a) std::swap(a, b);
        const double unit = static_cast<double>(next()) / 4294967295.0;
        const auto v = static_cast<float>(a + (static_cast<double>(b) - a) * unit);
        return v > b ? b : v < a ? a : v;
    }
    int range_int(int lo, int hi_exclusive) {
        if (hi_exclusive <= lo) return lo;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi_exclusive) - lo);
        return static_cast<int>(lo + static_cast<std::int64_t>(next() * span >> 32));
    }
    // A fresh 32-bit number, as a seed for something else.
    std::uint32_t next() {
        ++draws_;
        return static_cast<std::uint32_t>(gen_());
    }

    // The generator's state in short: its last seed and the numbers drawn since.
    std::uint32_t last_seed() const { return seed_; }
    std::uint64_t draws() const { return draws_; }

  private:
    std::mt19937 gen_;
    std::uint32_t seed_ = 0;
    std::uint64_t draws_ = 0;
};

}  // namespace wingle
