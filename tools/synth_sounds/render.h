#pragma once

#include <cstddef>
#include <vector>

#include "synth_sounds/clip.h"

namespace wingle::synth {

// Calls `sample(t)` once per frame, in order, so it may keep oscillator and filter state.
template <class SampleFn>
std::vector<float> render(double seconds, SampleFn&& sample) {
    std::vector<float> out(frames_for(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(sample(static_cast<double>(i) / kSampleRate));
    }
    return out;
}

// Adds `src` into `dst` starting at `start_s`, growing nothing: what does not fit is dropped.
inline void mix_into(std::vector<float>& dst, const std::vector<float>& src, double start_s,
                     double gain) {
    const std::size_t start = frames_for(start_s);
    for (std::size_t i = 0; i < src.size() && start + i < dst.size(); ++i) {
        dst[start + i] += static_cast<float>(gain * src[i]);
    }
}

}  // namespace wingle::synth
