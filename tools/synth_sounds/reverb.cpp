/*
 * Turns a dry signal into a wet one by scaling it down, summing four combs fed the same input,
 * then passing that sum through two allpasses in turn. Each delay line is a ring buffer whose
 * position outlives the call, so consecutive blocks continue one another. Separate lines per side
 * let left and right run independently.
 */
#include "synth_sounds/reverb.h"

#include <algorithm>

namespace wingle::synth {

namespace {

// Mutually prime lengths (in samples at 44.1 kHz) so the echoes do not pile up into a pitch.
constexpr std::array<std::size_t, 4> kCombLengths = {1116, 1277, 1422, 1557};
constexpr std::array<std::size_t, 2> kAllpassLengths = {556, 341};
constexpr std::size_t kStereoSpread = 23;
constexpr float kInputGain = 0.06F;

}  // namespace

// Feedback runs from 0.7 to just under 0.98: size 0.3 gives 0.784. Staying below 1 is what makes
// the echoes die away.
Reverb::Reverb(double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damping_(static_cast<float>(damping)) {
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t i = 0; i < kCombs; ++i) {
            combs_[side][i].line.assign(kCombLengths[i] + side * kStereoSpread, 0.0F);
        }
        for (std::size_t i = 0; i < kAllpasses; ++i) {
            allpasses_[side][i].line.assign(kAllpassLengths[i] + side * kStereoSpread, 0.0F);
        }
    }
}

// Block loops over raw pointers keep the music fast even in unoptimised builds.
void Reverb::run_comb(Comb& c, const float* in, float* sum, std::size_t n) const {
    float* line = c.line.data();
    const std::size_t len = c.line.size();
    std::size_t pos = c.pos;
    float store = c.store;
    const float keep = damping_;
    const float pass = 1.0F - damping_;
    const float fb = feedback_;
    for (std::size_t i = 0; i < n; ++i) {
        const float out = line[pos];
        // One-pole lowpass inside the loop: its weights add up to 1, so damping dulls each echo
        // without raising the loop gain.
        store = out * pass + store * keep;
        line[pos] = in[i] + store * fb;
        sum[i] += out;
        if (++pos == len) pos = 0;
    }
    c.pos = pos;
    c.store = store;
}

// Works in place; the slot is read before it is overwritten, giving a delay of exactly len
// samples.
void Reverb::run_allpass(Allpass& a, float* io, std::size_t n) {
    float* line = a.line.data();
    const std::size_t len = a.line.size();
    std::size_t pos = a.pos;
    for (std::size_t i = 0; i < n; ++i) {
        const float delayed = line[pos];
        line[pos] = io[i] + delayed * 0.5F;
        io[i] = delayed - io[i];
        if (++pos == len) pos = 0;
    }
    a.pos = pos;
}

void Reverb::process(const float* in, float* out, std::size_t n, Side side) {
    const auto s = static_cast<std::size_t>(side);
    std::vector<float> buffer(n);
    float* scaled = buffer.data();
    for (std::size_t i = 0; i < n; ++i) scaled[i] = in[i] * kInputGain;
    // The combs add to out, so it must start at zero. The input was copied first, so in may equal
    // out here.
    std::fill(out, out + n, 0.0F);
    for (auto& c : combs_[s]) run_comb(c, scaled, out, n);
    for (auto& a : allpasses_[s]) run_allpass(a, out, n);
}

// in must not be out_left, since the right pass reads it again.
void Reverb::process(const float* in, float* out_left, float* out_right, std::size_t n) {
    process(in, out_left, n, Side::kLeft);
    process(in, out_right, n, Side::kRight);
}

void add_room(std::vector<float>& mono, double wet, double size, double damping) {
    Reverb room(size, damping);
    std::vector<float> left(mono.size());
    std::vector<float> right(mono.size());
    room.process(mono.data(), left.data(), right.data(), mono.size());
    const auto w = static_cast<float>(0.5 * wet);
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] += w * (left[i] + right[i]);
}

}  // namespace wingle::synth
