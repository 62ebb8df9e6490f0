#pragma once

#include <cmath>
#include <numbers>

#include "synth_sounds/clip.h"

namespace wingle::synth {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths a hard waveform edge so it does not alias; t is the phase since the edge in cycles and
// dt the phase step of one sample.
inline double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class Wave { kSine, kSaw, kSquare, kTriangle };

class Oscillator {
  public:
    explicit Oscillator(Wave wave, double start_phase = 0.0) : wave_(wave), phase_(start_phase) {}

    // The pitch may change every sample, which is how sweeps and vibrato are played.
    double next(double hz) {
        const double dt = hz / kSampleRate;
        const double t = phase_;
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        switch (wave_) {
            case Wave::kSine:
                return std::sin(kTwoPi * t);
            case Wave::kSaw:
                return 2.0 * t - 1.0 - poly_blep(t, dt);
            case Wave::kSquare: {
                double half = t + 0.5;
                if (half >= 1.0) half -= 1.0;
                return (t < 0.5 ? 1.0 : -1.0) + poly_blep(t, dt) - poly_blep(half, dt);
            }
            case Wave::kTriangle:
                // Its harmonics fall as 1/n^2, so the naive shape barely aliases.
                return 4.0 * std::abs(t - 0.5) - 1.0;
        }
        return 0.0;
    }

  private:
    Wave wave_;
    double phase_;
};

// A fixed-pitch sine from the two-term recurrence: no trigonometry per sample, which keeps the
// many partials of the music cheap.
class FixedSine {
  public:
    explicit FixedSine(double hz, double start_phase = 0.0) {
        const double w = kTwoPi * hz / kSampleRate;
        coeff_ = 2.0 * std::cos(w);
        y1_ = std::sin(kTwoPi * start_phase);
        y2_ = std::sin(kTwoPi * start_phase - w);
    }

    double next() {
        const double out = y1_;
        const double y0 = coeff_ * y1_ - y2_;
        y2_ = y1_;
        y1_ = y0;
        return out;
    }

  private:
    double coeff_ = 0.0;
    double y1_ = 0.0;
    double y2_ = 0.0;
};

}  // namespace wingle::synth
