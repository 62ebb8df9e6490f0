#pragma once

#include <vector>

#include "synth_sounds/clip.h"

namespace wingle::synth {

// Effects sit near -3 dBFS so they match each other; the music stays well under them.
inline constexpr double kEffectPeakDbfs = -3.0;
inline constexpr double kMusicPeakDbfs = -10.0;

double peak_of(const std::vector<float>& samples);

// Subtracts each channel's mean; a constant shift, so a loop stays seamless.
void remove_dc(std::vector<float>& samples, int channels);

// Raised-cosine fades, so the first and last samples are silent and no slope jumps.
void fade_edges(std::vector<float>& samples, int channels, double in_s, double out_s);

// Leaves everything below `knee` (a fraction of the current peak) alone and bends the peaks
// above it smoothly, so a few loud transients do not set the level of the whole sound.
void soft_limit(std::vector<float>& samples, double knee);

void normalise_peak(std::vector<float>& samples, double dbfs);

struct EffectFinish {
    double fade_in_s = 0.001;
    double fade_out_s = 0.02;
    double knee = 0.8;
};

// The last steps every effect goes through: DC removal, fades, limiting, level.
Clip finish_effect(std::vector<float> mono, const EffectFinish& finish);

}  // namespace wingle::synth
