#pragma once

#include <cstddef>
#include <vector>

#include "synth_sounds/clip.h"

namespace wingle::synth {

// A stereo mix that is a loop: whatever rings past the end is folded back onto the start, so the
// last sample flows into the first.
class LoopMix {
  public:
    explicit LoopMix(std::size_t frames) : left_(frames, 0.0F), right_(frames, 0.0F) {}

    std::size_t frames() const { return left_.size(); }

    // pan runs from -1 (left) to 1 (right) at constant power.
    void add(std::size_t start, const std::vector<float>& note, double gain, double pan);

    // Runs a stereo effect over the loop as if it had already been playing for a while: it is
    // first fed the loop's last `warmup` frames, so the echoes at the start are the ones the end
    // leaves behind. The effect has process(in, out_left, out_right, n).
    template <class Effect>
    void add_looped_effect(const std::vector<float>& send, Effect& effect, std::size_t warmup,
                           double gain);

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
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::vector<float> samples_;
};

template <class Effect>
void LoopMix::add_looped_effect(const std::vector<float>& send, Effect& effect, std::size_t warmup,
                                double gain) {
    const std::size_t n = frames();
    warmup %= n;
    std::vector<float> left(n);
    std::vector<float> right(n);
    effect.process(send.data() + (n - warmup), left.data(), right.data(), warmup);
    effect.process(send.data(), left.data(), right.data(), n);
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < n; ++i) {
        left_[i] += g * left[i];
        right_[i] += g * right[i];
    }
}

}  // namespace wingle::synth
