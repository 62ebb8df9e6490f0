#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "synth_sounds/clip.h"

namespace wingle::synth {

// Falls like an exponential from 1 at x = 0 but lands exactly on 0 at x = 1, so a note's last
// sample is silent instead of a small step.
inline constexpr double kFallSteepness = 5.0;

inline double fall(double x) {
    if (x <= 0.0) return 1.0;
    if (x >= 1.0) return 0.0;
    const double floor = std::exp(-kFallSteepness);
    return (std::exp(-kFallSteepness * x) - floor) / (1.0 - floor);
}

// A struck sound: a short linear rise to avoid a click, then an exponential decay.
inline double perc(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// perc() as a running product, one multiply a sample instead of an exp, for the long notes.
class Decay {
  public:
    Decay(double attack_s, double tau_s)
        : rise_(1.0 / std::max(1.0, attack_s * kSampleRate)),
          keep_(std::exp(-1.0 / (tau_s * kSampleRate))) {}

    double next() {
        const double out = level_;
        if (rising_) {
            level_ += rise_;
            if (level_ >= 1.0) {
                level_ = 1.0;
                rising_ = false;
            }
        } else {
            level_ *= keep_;
        }
        return out;
    }

  private:
    double rise_;
    double keep_;
    double level_ = 0.0;
    bool rising_ = true;
};

struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    // Level t seconds after note-on for a note held `gate` seconds.
    double level(double t, double gate) const {
        if (t < 0.0) return 0.0;
        if (t < gate) return held(t);
        return held(gate) * fall((t - gate) / release);
    }

    double length(double gate) const { return gate + release; }

    // The same curve stepped sample by sample without an exp per sample, for long notes.
    class Player {
      public:
        Player(const Adsr& adsr, double gate_s)
            : attack_frames_(std::max<std::size_t>(1, frames_for(adsr.attack))),
              gate_frames_(frames_for(gate_s)),
              sustain_(adsr.sustain),
              decay_keep_(std::exp(-4.0 / (std::max(adsr.decay, 1e-6) * kSampleRate))),
              release_keep_(std::exp(-kFallSteepness / (adsr.release * kSampleRate))) {}

        double next() {
            double out = 0.0;
            if (frame_ < gate_frames_) {
                if (frame_ < attack_frames_) {
                    out = static_cast<double>(frame_) / static_cast<double>(attack_frames_);
                } else {
                    out = sustain_ + (1.0 - sustain_) * decaying_;
                    decaying_ *= decay_keep_;
                }
                held_ = out;
            } else {
                const double floor = std::exp(-kFallSteepness);
                out = std::max(0.0, held_ * (falling_ - floor) / (1.0 - floor));
                falling_ *= release_keep_;
            }
            ++frame_;
            return out;
        }

      private:
        std::size_t frame_ = 0;
        std::size_t attack_frames_;
        std::size_t gate_frames_;
        double sustain_;
        double decay_keep_;
        double release_keep_;
        double decaying_ = 1.0;
        double falling_ = 1.0;
        double held_ = 0.0;
    };

  private:
    double held(double t) const {
        if (t < attack) return t / attack;
        return sustain + (1.0 - sustain) * std::exp(-4.0 * (t - attack) / std::max(decay, 1e-6));
    }
};

}  // namespace wingle::synth
