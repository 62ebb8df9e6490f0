#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace wingle {

// Uniform random numbers for game code. Unseeded it starts from the system's entropy; tests and
// `--seed` make a run repeatable.
class Random {
  public:
    Random() : gen_(std::random_device{}()) {}
    void seed(std::uint32_t s) { gen_.seed(s); }

    // A float between a and b, both ends included.
    float range(float a, float b) {
        if (b < a) std::swap(a, b);
        std::uniform_real_distribution<float> d(a, std::nextafter(b, b + 1.0f));
        float v = d(gen_);
        return v > b ? b : v;
    }
    int range_int(int lo, int hi_exclusive) {
        if (hi_exclusive <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi_exclusive - 1)(gen_);
    }

  private:
    std::mt19937 gen_;
};

}  // namespace wingle
