#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wingle {

// Keeps a screen-fixed backdrop sprite covering the whole view at its picture's shape, whatever
// the window's shape: wide windows crop the top and bottom, narrow ones the sides.
class Screen_Cover : public Component {
  public:
    Vec2 picture{16, 9};

    void start() override { Fit(); }
    void update() override { Fit(); }
    void Fit();
};

}  // namespace wingle
