#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wingle {

// Keeps a piece of the course's border ahead of the camera: once the piece is 12 behind the
// camera it jumps 24 ahead.
class Border_Movement : public Component {
  public:
    void start() override;
    void update() override;

    static constexpr float behind = 12;
    static constexpr float jump = 24;

  private:
    Ref<SceneObject> camera;
};

}  // namespace wingle
