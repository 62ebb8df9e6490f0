/*
 * Sums mono notes into circular buffers, so a tail that runs past the last frame lands on the
 * first ones. Both the stereo mix and the mono send place notes through one wrapping helper, while
 * bus-to-bus adds go frame by frame with no offset. Interleaving waits until the mix becomes a
 * clip.
 */
#include "synth_sounds/loop_mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wingle::synth {

namespace {

// Adds note * gain into a loop buffer, wrapping past the end.
void add_wrapped(float* loop, std::size_t n, std::size_t start, const std::vector<float>& note,
                 float gain) {
    const float* src = note.data();
    std::size_t left = note.size();
    std::size_t pos = start % n;
    while (left > 0) {
        // Copies up to the loop's end, then restarts at 0; with n = 10, start 8 and 5 samples, 2
        // go to 8-9 and 3 to 0-2. A note longer than the loop laps it and piles up.
        const std::size_t run = std::min(left, n - pos);
        float* dst = loop + pos;
        for (std::size_t i = 0; i < run; ++i) dst[i] += gain * src[i];
        src += run;
        left -= run;
        pos = 0;
    }
}

}  // namespace

void LoopMix::add(std::size_t start, const std::vector<float>& note, double gain, double pan) {
    // Maps pan -1..1 to 0..pi/2, so the squared gains sum to 1; centre gives about 0.707 per side.
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    add_wrapped(left_.data(), frames(), start, note, static_cast<float>(gain * std::cos(angle)));
    add_wrapped(right_.data(), frames(), start, note, static_cast<float>(gain * std::sin(angle)));
}

void LoopMix::add(const LoopMix& other, double gain) {
    const auto g = static_cast<float>(gain);
    const std::size_t n = std::min(frames(), other.frames());
    float* l = left_.data();
    float* r = right_.data();
    const float* ol = other.left_.data();
    const float* orr = other.right_.data();
    for (std::size_t i = 0; i < n; ++i) {
        l[i] += g * ol[i];
        r[i] += g * orr[i];
    }
}

Clip LoopMix::to_clip() const {
    Clip clip{2, std::vector<float>(2 * frames())};
    float* out = clip.samples.data();
    const float* l = left_.data();
    const float* r = right_.data();
    for (std::size_t i = 0; i < frames(); ++i) {
        out[2 * i] = l[i];
        out[2 * i + 1] = r[i];
    }
    return clip;
}

void LoopSend::add(std::size_t start, const std::vector<float>& note, double gain) {
    add_wrapped(samples_.data(), samples_.size(), start, note, static_cast<float>(gain));
}

}  // namespace wingle::synth

namespace wingle::synth {

void LoopSend::add(const LoopSend& other) {
    // Stops at the shorter bus, so unequal lengths never index past either buffer.
    const std::size_t n = std::min(samples_.size(), other.samples_.size());
    float* dst = samples_.data();
    const float* src = other.samples_.data();
    for (std::size_t i = 0; i < n; ++i) dst[i] += src[i];
}

}  // namespace wingle::synth
