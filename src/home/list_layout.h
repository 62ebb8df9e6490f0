#pragma once

#include "platform/core/component.h"

namespace wingle {

// Stacks the active children of a list's content from the top, one under the other and centred,
// and makes the content as tall as they are, so its scroll view knows how far it can go.
class List_Layout : public Component {
  public:
    float padding = 0;  // above the first child and below the last
    float spacing = 0;  // between two children

    void start() override { Arrange(); }
    void update() override { Arrange(); }
    void Arrange();
};

}  // namespace wingle
