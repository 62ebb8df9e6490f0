#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wingle {

// Makes its object rise and fall from where it starts: up to 2 above with `Up`, down to 2 below
// with `Down`, turning back at the start's height for the direction that is not set.
class Ring_updown_Movement : public Component {
  public:
    bool Up = false;
    bool Down = false;

    void start() override;
    // In the physics steps, so the course stands where it does at any frame rate.
    void fixed_update() override;

  private:
    float y = 0;
    float offset_y = 0;
    float speed = 0;
    Vec3 Start_po;
    bool upward = false;
    bool downward = false;
};

}  // namespace wingle
