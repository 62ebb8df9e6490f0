#pragma once

namespace wingle {

// Game time: scaled by `time_scale`, advanced once a frame, with a fixed physics step.
class GameTime {
  public:
    static constexpr float fixed_step = 0.02f;

    // Duration of the current frame (of the fixed step while fixed updates run), scaled.
    float delta() const { return in_fixed_ ? fixed_step : delta_; }
    double now() const { return now_; }
    double unscaled_now() const { return unscaled_now_; }
    long frame() const { return frame_; }
    // Fixed steps completed since the engine started; a step's own fixed updates see it before
    // it counts, so they and anything run just before them share one number.
    long steps() const { return steps_; }

    float time_scale = 1.0f;

    void begin_frame(float real_dt) {
        ++frame_;
        delta_ = real_dt * time_scale;
        unscaled_now_ += real_dt;
        now_ += delta_;
        accumulator_ += delta_;
    }
    // Fixed steps due this frame, capped so a long stall does not snowball.
    bool take_fixed_step() {
        if (accumulator_ < fixed_step - 1e-6) return false;
        if (steps_this_frame_ >= max_steps_per_frame) {
            accumulator_ = 0;
            return false;
        }
        accumulator_ -= fixed_step;
        ++steps_this_frame_;
        return true;
    }
    // How far the time left over after this frame's fixed steps reaches into the next one (0 to 1).
    float step_fraction() const {
        const double f = accumulator_ / fixed_step;
        return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
    }
    void set_in_fixed(bool in_fixed) { in_fixed_ = in_fixed; }
    void count_step() { ++steps_; }
    void end_frame() { steps_this_frame_ = 0; }

  private:
    static constexpr int max_steps_per_frame = 8;
    float delta_ = 0;
    double now_ = 0, unscaled_now_ = 0, accumulator_ = 0;
    long frame_ = 0, steps_ = 0;
    int steps_this_frame_ = 0;
    bool in_fixed_ = false;
};

}  // namespace wingle
