#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wingle {

enum class text_align { left, center, right };

// A line (or a few wrapped lines) of text in the game's font, laid out in its element's rect.
class Label : public Component {
  public:
    std::string text;
    float font_size = 48;  // canvas units
    Color color{1, 1, 1, 1};
    text_align align = text_align::center;
    bool wrap = false;
    // A soft drop shadow under the glyphs, drawn when its alpha is above 0.
    Color shadow{0, 0, 0, 0};
    Vec2 shadow_offset{0, -4};
    // A rim around the glyphs, `outline_width` canvas units thick, drawn when its alpha is above 0.
    Color outline{0, 0, 0, 0};
    float outline_width = 0;
};

}  // namespace wingle
