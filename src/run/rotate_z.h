#pragma once

#include "platform/core/component.h"

namespace wingle {

// Turns its object steadily about its own z axis, 100 degrees a second counter-clockwise.
class Rotate_Z : public Component {
  public:
    void update() override;
};

}  // namespace wingle
