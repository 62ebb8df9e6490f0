#pragma once

#include <array>
#include <vector>

namespace wingle {

// Keys and gamepad buttons as what they ask for, one-frame edges like the pointer's. The backend
// (or a test) feeds them before the frame; those fed while a frame runs wait for the next one.
enum class command { confirm, back, pause, up, down, left, right };

class Controls {
  public:
    void press(command c) {
        if (in_frame_) {
            held_back_.push_back(c);
            return;
        }
        went_down_[index(c)] = true;
    }
    bool went_down(command c) const { return went_down_[index(c)]; }
    // Nobody else reads this press in this frame.
    void take(command c) { went_down_[index(c)] = false; }

    void begin_frame() { in_frame_ = true; }
    void end_frame() {
        went_down_ = {};
        in_frame_ = false;
        const std::vector<command> later = std::move(held_back_);
        held_back_.clear();
        for (command c : later) press(c);
    }

  private:
    static constexpr size_t count = 7;
    static size_t index(command c) { return static_cast<size_t>(c); }

    std::array<bool, count> went_down_{};
    bool in_frame_ = false;
    std::vector<command> held_back_;
};

}  // namespace wingle
