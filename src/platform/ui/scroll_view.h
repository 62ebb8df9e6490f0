#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wingle {

class SceneObject;

// A vertical scroll area: its object is the viewport, `content` the tall child whose anchored y
// position is the scroll position (0 at the top, growing as the player scrolls down).
class ScrollView : public Component {
  public:
    Ref<SceneObject> content;
    float wheel_step = 90;
    bool clip = true;
};

}  // namespace wingle
