#pragma once

#include <vector>

#include "platform/core/math.h"

namespace wingle {

// The primary pointer (left mouse button or the first touch), as the frame sees it. The backend
// (or a test) feeds events before the frame; `end_frame` clears the one-frame edges. Events fed
// while a frame runs (a built-in player's taps) are held back for the next frame, as the UI has
// already read this frame's pointer.
class Pointer {
  public:
    // Positions are in canvas units (1080 high, y up), which the backend converts to.
    void press(Vec2 at) {
        if (hold({event::press, at, 0})) return;
        position_ = at;
        if (!held_) went_down_ = true;
        held_ = true;
    }
    void move(Vec2 to) {
        if (hold({event::move, to, 0})) return;
        position_ = to;
    }
    void release(Vec2 at) {
        if (hold({event::release, at, 0})) return;
        position_ = at;
        if (held_) went_up_ = true;
        held_ = false;
    }
    void wheel(float steps) {
        if (hold({event::wheel, {}, steps})) return;
        wheel_ += steps;
    }

    bool went_down() const { return went_down_; }
    bool went_up() const { return went_up_; }
    bool held() const { return held_; }
    Vec2 position() const { return position_; }
    float wheel_steps() const { return wheel_; }

    // The frame reads the pointer from here on.
    void begin_frame() { in_frame_ = true; }
    void end_frame() {
        went_down_ = went_up_ = false;
        wheel_ = 0;
        in_frame_ = false;
        // Swapped, not moved, so that both lists keep their memory for the next taps.
        replaying_.swap(held_back_);
        held_back_.clear();
        for (const held_event& e : replaying_) replay(e);
        replaying_.clear();
    }

  private:
    enum class event { press, move, release, wheel };
    struct held_event {
        event kind;
        Vec2 at;
        float steps;
    };
    bool hold(const held_event& e) {
        if (in_frame_) held_back_.push_back(e);
        return in_frame_;
    }
    void replay(const held_event& e) {
        switch (e.kind) {
            case event::press:
                return press(e.at);
            case event::move:
                return move(e.at);
            case event::release:
                return release(e.at);
            case event::wheel:
                return wheel(e.steps);
        }
    }

    Vec2 position_;
    bool held_ = false, went_down_ = false, went_up_ = false;
    float wheel_ = 0;
    bool in_frame_ = false;
    std::vector<held_event> held_back_;
    std::vector<held_event> replaying_;
};

}  // namespace wingle
