#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wingle {

class SceneObject;

// Keeps the shown ones of `items` side by side and centred as a group, `spacing` canvas units
// apart, so hiding one (a next button after the last level) leaves the rest centred. Each item
// keeps its own size, anchor and height; the items share a horizontal anchor.
class RowLayout : public Component {
  public:
    std::vector<Ref<SceneObject>> items;
    float spacing = 70;

    void awake() override { arrange(); }
    void update() override { arrange(); }
    void arrange();
};

}  // namespace wingle
