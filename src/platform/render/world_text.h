#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wingle {

// A line of text in the world, centred on its object and `size` world units high before the
// object's scale, in the game's font with a rim; drawn with the sprites by sorting order.
class WorldText : public Component {
  public:
    std::string text;
    float size = 0.6f;
    Color color{1, 1, 1, 1};
    Color outline{0.14f, 0.14f, 0.23f, 1};
    float outline_width = 0.06f;  // world units
    int sorting_order = 20;

    bool note_built() override {
        built_ = {text, size, color, outline, outline_width, sorting_order};
        return true;
    }
    void recycle() override {
        text = built_.text;
        size = built_.size;
        color = built_.color;
        outline = built_.outline;
        outline_width = built_.outline_width;
        sorting_order = built_.sorting_order;
    }

  private:
    struct look {
        std::string text;
        float size = 0;
        Color color, outline;
        float outline_width = 0;
        int sorting_order = 0;
    };
    look built_;
};

}  // namespace wingle
