#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wingle {

// What a tween step changes on its object.
enum class tween_property {
    scale,     // both axes, as a factor of the scale the object had when the tween started
    offset_x,  // world units from where the object stood when the tween started
    offset_y,
    rotation,  // degrees added to the rotation it had
    alpha,     // of its sprite, world text or group
};

enum class tween_ease { linear, out_quad, in_quad, out_back };

struct TweenStep {
    tween_property property;
    float from, to;
    float delay = 0, duration = 0.3f;
    tween_ease ease = tween_ease::out_quad;
};

// A short one-shot animation of its own object: steps that run side by side or one after the
// other by their delays; before its delay a step holds its `from`, after its end its `to`.
// Can remove its object when the last step ends (a popup that has said its word).
class Tween : public Component {
  public:
    std::vector<TweenStep> steps;
    bool remove_when_done = false;

    // Plays the steps again from the start, from the object's state at this moment.
    void restart();
    bool done() const { return t_ >= length(); }
    float length() const;

    void start() override;
    void update() override;
    bool note_built() override;
    void recycle() override;

  private:
    void take_base();
    void apply();

    float t_ = 0;
    bool based_ = false;
    Vec3 base_position_;
    Vec2 base_scale_{1, 1};
    float base_rotation_ = 0;
    bool removed_ = false;
    std::vector<TweenStep> built_steps_;
    bool built_remove_when_done_ = false;
};

}  // namespace wingle
