#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "synth_sounds/clip.h"

namespace wingle::synth {

// A stereo mix that is a loop: whatever rings past the end is folded back onto the start, so the
// last sample flows into the first.
class LoopMix {
  public:
    explicit LoopMix(std::size_t frames) : left_(frames, 0.0F), right_(frames, 0.0F) {}
    LoopMix(std::vector<float> left, std::vector<float> right)
        : left_(std::move(left)), right_(std::move(right)) {}

    std::size_t frames() const { return left_.size(); }

    // pan runs from -1 (left) to 1 (right) at constant power.
    void add(std::size_t start, const std::vector<float>& note, double gain, double pan);

    void add(const LoopMix& other, double gain);

    Clip to_clip() const;

  private:
    std::vector<float> left_;
    std::vector<float> right_;
};

// A mono send bus of the same length, feeding a looped effect.
class LoopSend {
  public:
    explicit LoopSend(std::size_t frames) : samples_(frames, 0.0F) {}

    void add(std::size_t start, const std::vector<float>& note, double gain);
    void add(const LoopSend& other);
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::vector<float> samples_;
};

// Runs a stereo effect over a send as if the loop had already been playing for a while: the
// effect is first fed the loop's last `warmup` frames, so the echoes at the start are the ones
// the end leaves behind. The effect has process(in, out_left, out_right, n).
// The same for one output channel: process(in, out, n).
template <class Process>
std::vector<float> looped_channel(const LoopSend& send, std::size_t warmup, Process&& process) {
    const std::vector<float>& in = send.samples();
    const std::size_t n = in.size();
    warmup %= n;
    std::vector<float> out(n);
    process(in.data() + (n - warmup), out.data(), warmup);
    process(in.data(), out.data(), n);
    return out;
}

template <class Effect>
LoopMix looped_effect(const LoopSend& send, Effect& effect, std::size_t warmup) {
    const std::vector<float>& in = send.samples();
    const std::size_t n = in.size();
    warmup %= n;
    std::vector<float> left(n);
    std::vector<float> right(n);
    effect.process(in.data() + (n - warmup), left.data(), right.data(), warmup);
    effect.process(in.data(), left.data(), right.data(), n);
    return LoopMix(std::move(left), std::move(right));
}

}  // namespace wingle::synth
