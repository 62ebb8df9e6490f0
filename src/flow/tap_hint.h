#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wingle {

// The first run of a fresh install: a hand that taps and "tap to fly" over the play field while
// the ball flies, until the player's first tap; from then on never again, whatever scene or
// launch (a saved key of its own).
class Tap_Hint : public Component {
  public:
    Ref<SceneObject> Hint;

    void update() override;
};

}  // namespace wingle
