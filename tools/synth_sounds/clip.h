/*
 * Holds rendered sound and converts between seconds and frames at one fixed sample rate.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace wingle::synth {

inline constexpr int kSampleRate = 44100;

// A rendered sound: interleaved float samples in [-1, 1].
struct Clip {
    int channels = 1;
    std::vector<float> samples;

    // A frame is one sample per channel; zero channels give 0 frames instead of a division by
    // zero.
    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

// Rounds to the nearest frame: 0.03 s gives 1323.
inline std::size_t frames_for(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

}  // namespace wingle::synth
