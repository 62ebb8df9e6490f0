#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wingle {

class Body;
class SceneObject;

// Squashes and stretches `target` (a ball's picture) when `body`'s velocity jumps: a sudden rise
// (a kick) stretches it up, any other sudden change (an impact) squashes it; it springs back.
// Only the picture changes shape; the body and its collider do not.
class SquashStretch : public Component {
  public:
    Ref<Body> body;
    Ref<SceneObject> target;
    float kick_threshold = 3;    // a rise of this many units a second within one frame
    float impact_threshold = 4;  // any other change this large
    float amount = 0.2f;

    void update() override;
    // Along y, as a factor of the picture's height: above 1 stretched, below 1 squashed.
    float stretch() const;

  private:
    Vec2 last_;
    bool seen_ = false;
    float since_ = 10;
    float sign_ = 0;
};

}  // namespace wingle
