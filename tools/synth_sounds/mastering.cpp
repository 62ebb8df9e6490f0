/*
 * Brings rendered samples to their final level, working in place on interleaved floats. The
 * limiter and the normaliser both measure the current peak first, so their results depend on what
 * ran before them. The finishing function chains the steps for mono effects and moves the buffer
 * into the clip.
 */
#include "synth_sounds/mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace wingle::synth {

// Loops run over raw pointers: this code is in every build, optimised or not.
double peak_of(const std::vector<float>& samples) {
    const float* p = samples.data();
    // Starting from zero makes an empty buffer report 0, which the limiter and normaliser treat as
    // silence.
    float peak = 0.0F;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float m = p[i] < 0.0F ? -p[i] : p[i];
        if (m > peak) peak = m;
    }
    return peak;
}

void remove_dc(std::vector<float>& samples, int channels) {
    const auto step = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / step;
    if (frames == 0) return;
    float* p = samples.data();
    for (std::size_t c = 0; c < step; ++c) {
        double sum = 0.0;
        // Strides through one channel at a time, so an offset on the left does not shift the
        // right.
        for (std::size_t i = c; i < samples.size(); i += step) sum += p[i];
        const auto mean = static_cast<float>(sum / static_cast<double>(frames));
        for (std::size_t i = c; i < samples.size(); i += step) p[i] -= mean;
    }
}

void fade_edges(std::vector<float>& samples, int channels, double in_s, double out_s) {
    const auto step = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / step;
    const auto gain_at = [](std::size_t i, std::size_t len) {
        // Index 0 maps to exactly zero gain.
        return 0.5 -
               0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(len));
    };
    // A sound shorter than the fade gets a fade of its own length; a zero length skips the loop
    // and its division. Over 4 frames the gains are 0, 0.146, 0.5 and 0.854, and the next frame is
    // at full level.
    const std::size_t fade_in = std::min(frames, frames_for(in_s));
    for (std::size_t f = 0; f < fade_in; ++f) {
        const double g = gain_at(f, fade_in);
        for (std::size_t c = 0; c < step; ++c) samples[f * step + c] *= static_cast<float>(g);
    }
    const std::size_t fade_out = std::min(frames, frames_for(out_s));
    for (std::size_t k = 0; k < fade_out; ++k) {
        const double g = gain_at(k, fade_out);
        // Counts back from the last frame, so k = 0 silences the end. If both fades overlap, their
        // gains multiply.
        const std::size_t f = frames - 1 - k;
        for (std::size_t c = 0; c < step; ++c) samples[f * step + c] *= static_cast<float>(g);
    }
}

void soft_limit(std::vector<float>& samples, double knee) {
    const double peak = peak_of(samples);
    if (peak <= 0.0) return;
    const double threshold = knee * peak;
    const double room = peak - threshold;
    float* p = samples.data();
    const auto fast_threshold = static_cast<float>(threshold);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (p[i] <= fast_threshold && p[i] >= -fast_threshold) continue;
        const double magnitude = std::abs(p[i]);
        // Unit slope at the knee, so the bend itself adds no edge.
        const double bent = threshold + room * std::tanh((magnitude - threshold) / room);
        p[i] = static_cast<float>(std::copysign(bent, p[i]));
    }
}

void normalise_peak(std::vector<float>& samples, double dbfs) {
    const double peak = peak_of(samples);
    if (peak <= 0.0) return;
    // Converts decibels to amplitude, so -3 dBFS targets a peak of about 0.708; the silent case
    // returned earlier because it would divide by zero.
    const auto gain = static_cast<float>(std::pow(10.0, dbfs / 20.0) / peak);
    float* p = samples.data();
    for (std::size_t i = 0; i < samples.size(); ++i) p[i] *= gain;
}

Clip finish_effect(std::vector<float> mono, const EffectFinish& finish) {
    // The mean goes first, since subtracting it after the fades would lift the silent ends off
    // zero. Levelling comes last because limiting lowers the peak.
    remove_dc(mono, 1);
    fade_edges(mono, 1, finish.fade_in_s, finish.fade_out_s);
    soft_limit(mono, finish.knee);
    normalise_peak(mono, kEffectPeakDbfs);
    return Clip{1, std::move(mono)};
}

}  // namespace wingle::synth
