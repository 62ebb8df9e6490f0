#pragma once

#include "platform/core/component.h"

namespace wingle {

// Turns its object steadily about its own z axis, 100 degrees a second counter-clockwise.
class Rotate_Z : public Component {
  public:
    void start() override;
    // In the physics steps, so the course stands where it does at any frame rate.
    void fixed_update() override;
};

}  // namespace wingle
