#pragma once

#include <cstddef>
#include <vector>

namespace wingle::synth {

// Echoes that bounce between left and right, each a little darker than the last.
class PingPongDelay {
  public:
    PingPongDelay(std::size_t frames, double feedback, double tone_hz);

    // Writes (not adds) n frames of echoes; the state carries over between calls.
    void process(const float* in, float* out_left, float* out_right, std::size_t n);

  private:
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t pos_ = 0;
    float feedback_;
    float tone_;
    float tone_state_ = 0.0F;
};

}  // namespace wingle::synth
