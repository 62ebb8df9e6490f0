#pragma once

#include "platform/core/component.h"

namespace wingle {

// Pops an element in each time it appears: it grows from a little smaller with a slight
// overshoot and is opaque within a few frames, whatever the group fade of the panel around it
// does, so a panel's frame never shows as a see-through ghost over the game. Real time, so a
// paused game still pops its panels.
class PopIn : public Component {
  public:
    float duration = 0.34f;
    float from = 0.8f;
    float opaque_after = 0.08f;

    // Notes that the element is shown in this frame; one not shown in the frame before starts
    // its pop now.
    void mark_shown(long frame, double now) {
        if (seen_frame_ < frame - 1) shown_at_ = now;
        seen_frame_ = frame;
    }
    // Size and opacity at `now`; an element never marked shows as popped.
    float zoom(double now) const;
    float opacity(double now) const;

    void update() override;

  private:
    long seen_frame_ = -2;
    double shown_at_ = -1;
};

}  // namespace wingle
