#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wingle {

class Engine;
class SceneObject;

// An orthographic camera `height` world units high, looking at its object's x and y. The window's
// shape sets how much of the world shows across.
class Camera : public Component {
  public:
    float height = 10;
    Color background{0.55f, 0.8f, 0.95f, 1};
    bool main = true;

    // Shakes the picture for `seconds` of real time, `amplitude` world units at first and less
    // and less; only the drawn view moves, never the camera that the game reads.
    void shake(float amplitude, float seconds);
    // Where the view is drawn from, relative to the camera, at a real time.
    Vec2 shake_offset(double now) const;

  private:
    float amplitude_ = 0, seconds_ = 0;
    double shaken_at_ = 0;
};

// The first active main camera's object, or null.
SceneObject* main_camera(Engine& engine);

}  // namespace wingle
