#pragma once

#include <vector>

#include "synth_sounds/noise.h"

namespace wingle::synth {

// Each instrument renders one mono note from time zero until it has fully died away; the last
// sample is silent.

// Struck bar: a fundamental with the bar's detuned upper modes and a soft mallet knock.
std::vector<float> marimba(double hz, double velocity, Rng& rng);

// Glassy bell: a pure tone whose attack gets an inharmonic FM shimmer.
std::vector<float> chime(double hz, double decay_s, double length_s);

// Electric-piano stab for the off-beat chords: 1:1 FM whose brightness fades quickly.
std::vector<float> electric_piano(double hz, double gate_s);

// Plucked synth bass: saw and square through a lowpass that snaps shut, with a sine beneath.
std::vector<float> pluck_bass(double hz, double gate_s);

// Warm background pad: detuned saws through a gentle lowpass with a slow swell.
std::vector<float> soft_pad(double hz, double gate_s, Rng& rng);

// Bright brass-like lead for fanfares; vibrato eases in after `vibrato_after_s`.
std::vector<float> brass(double hz, double gate_s, double vibrato_after_s);

std::vector<float> kick();
std::vector<float> snare(Rng& rng);
std::vector<float> hi_hat(Rng& rng, double decay_s);
std::vector<float> cymbal(Rng& rng, double decay_s);

}  // namespace wingle::synth
