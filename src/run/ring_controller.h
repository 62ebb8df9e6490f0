#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

namespace wingle {

// The endless hoop track of normal mode: four hoops at random gaps and heights; a hoop that asks
// is moved ahead of all the others.
class Ring_Controller : public Component {
  public:
    static inline Ref<Ring_Controller> Instance;

    Template Ring;

    // How far ahead the first hoop must be for a ball that starts again from a standstill: after
    // its kick it needs about that much to come down into the opening of the lowest hoop.
    static constexpr float room_ahead = 2.0f;

    void awake() override;
    void start() override;

    void Ring_New_Position(SceneObject& ring);
    void Reset_All_RingPo();
    // Moves ahead, as a missed hoop is moved, every hoop that a ball put back at `x` could not
    // fly through: one that would judge it missed at once, or one too close ahead to line up with.
    void clear_way_from(float x);

    const std::vector<Ref<SceneObject>>& ring_list() const { return rings; }
    float course_end() const { return x; }

  private:
    void place(SceneObject& ring);

    std::vector<Ref<SceneObject>> rings;
    float Min_X_diff = 0, Max_X_diff = 0, Min_Y = 0, Max_Y = 0;
    float x = 0, y = 0;
};

}  // namespace wingle
