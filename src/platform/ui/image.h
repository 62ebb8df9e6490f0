#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace wingle {

// A picture filling its element's rect, tinted by `color`.
class Image : public Component {
  public:
    Sprite sprite;
    Color color;
    bool preserve_aspect = false;
    // A press on a blocking image selects nothing but keeps the press from what lies behind.
    bool blocks_pointer = false;
    // Drawn when there is no sprite: a plain rounded rectangle of `color`.
    float corner_radius = 0;
};

}  // namespace wingle
