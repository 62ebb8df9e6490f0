/*
 * Equal-tempered pitch maths: note 69 gives 440 Hz, 12 semitones double it.
 */
#pragma once

#include <cmath>

namespace wingle::synth {

inline double midi_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

inline double semitones(double amount) {
    return std::pow(2.0, amount / 12.0);
}

}  // namespace wingle::synth
