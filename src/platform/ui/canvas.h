#pragma once

#include "platform/core/component.h"

namespace wingle {

// Root of a UI tree. Canvases draw over the world, lower sort order first; the canvas is 1080
// units high and as wide as the window's shape makes it.
class Canvas : public Component {
  public:
    int sort_order = 0;
};

// One alpha for an element and everything under it; an alpha above 1 shows as opaque.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool blocks_pointer = true;
};

}  // namespace wingle
