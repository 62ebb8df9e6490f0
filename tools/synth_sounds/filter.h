/*
 * Filters that work one sample at a time and carry their state between calls. With Svf, tune()
 * sets the coefficients, process() takes a sample, and the outputs then describe that sample until
 * the next one.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth_sounds/clip.h"

namespace wingle::synth {

// Trapezoidal state-variable filter: stays stable and quiet while its cutoff is swept per sample.
class Svf {
  public:
    Svf() { tune(1000.0, 0.707); }
    Svf(double hz, double q) { tune(hz, q); }

    void tune(double hz, double q) {
        // The tangent below grows without limit towards half the sample rate, so the cutoff stops
        // at 19845 Hz.
        hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
        g_ = std::tan(std::numbers::pi * hz / kSampleRate);
        // q must be above zero; a higher one means less damping and a sharper peak. The stored
        // state is left alone, so retuning does not restart the sound.
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }

    void process(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        low_ = v2;
        band_ = v1;
        // What remains of the input once the damped band and the low part are taken out.
        high_ = x - k_ * v1 - v2;
    }

    double low() const { return low_; }
    double band() const { return band_; }
    double high() const { return high_; }

  private:
    double g_ = 0.0, k_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
    double low_ = 0.0, band_ = 0.0, high_ = 0.0;
};

class OnePoleLowpass {
  public:
    explicit OnePoleLowpass(double hz)
        : a_(1.0 - std::exp(-2.0 * std::numbers::pi * hz / kSampleRate)) {}

    double process(double x) {
        // Moves a fixed share of the way towards the input, so a steady input is reached
        // gradually.
        y_ += a_ * (x - y_);
        return y_;
    }

  private:
    double a_;
    double y_ = 0.0;
};

}  // namespace wingle::synth
