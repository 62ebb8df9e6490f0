#pragma once

#include "platform/core/math.h"

namespace wingle {

// The primary pointer (left mouse button or the first touch), as the frame sees it. The backend
// (or a test) feeds events before the frame; `end_frame` clears the one-frame edges.
class Pointer {
  public:
    // Positions are in canvas units (1080 high, y up), which the backend converts to.
    void press(Vec2 at) {
        position_ = at;
        if (!held_) went_down_ = true;
        held_ = true;
    }
    void move(Vec2 to) { position_ = to; }
    void release(Vec2 at) {
        position_ = at;
        if (held_) went_up_ = true;
        held_ = false;
    }
    void wheel(float steps) { wheel_ += steps; }

    bool went_down() const { return went_down_; }
    bool went_up() const { return went_up_; }
    bool held() const { return held_; }
    Vec2 position() const { return position_; }
    float wheel_steps() const { return wheel_; }

    void end_frame() {
        went_down_ = went_up_ = false;
        wheel_ = 0;
    }

  private:
    Vec2 position_;
    bool held_ = false, went_down_ = false, went_up_ = false;
    float wheel_ = 0;
};

}  // namespace wingle
