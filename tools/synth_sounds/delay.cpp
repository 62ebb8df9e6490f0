/*
 * Sends a mono input round two ring buffers of equal length that feed each other, so that its
 * echoes come out left, then right, then left again.
 */
#include "synth_sounds/delay.h"

#include <cmath>
#include <numbers>

#include "synth_sounds/clip.h"

namespace wingle::synth {

// The frames value is the gap between one echo and the next and must be at least 1, since
// process() reads the buffers before it checks for the wrap.
PingPongDelay::PingPongDelay(std::size_t frames, double feedback, double tone_hz)
    : left_(frames, 0.0F),
      right_(frames, 0.0F),
      feedback_(static_cast<float>(feedback)),
      tone_(static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * tone_hz / kSampleRate))) {}

void PingPongDelay::process(const float* in, float* out_left, float* out_right, std::size_t n) {
    float* left = left_.data();
    float* right = right_.data();
    const std::size_t len = left_.size();
    std::size_t pos = pos_;
    float state = tone_state_;
    for (std::size_t i = 0; i < n; ++i) {
        // Read before being overwritten, so these are the values stored one full buffer length
        // ago.
        const float l = left[pos];
        const float r = right[pos];
        state += tone_ * (in[i] + feedback_ * r - state);
        left[pos] = state;
        // Feedback applies at each crossing: at 0.5 the echoes start from 1 on the left, 0.5 on
        // the right and 0.25 on the left, before the tone filter.
        right[pos] = feedback_ * l;
        out_left[i] = l;
        out_right[i] = r;
        if (++pos == len) pos = 0;
    }
    pos_ = pos;
    tone_state_ = state;
}

}  // namespace wingle::synth
