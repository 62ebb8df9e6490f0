#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wingle {

class SceneObject;

// Draws objects that code moves in the fixed steps between where they stood before and after
// the last step, as the physics draws its bodies: a hoop that swings or turns in the steps glides
// at any frame rate instead of standing still in frames without a step. What moved it since (code
// outside the steps, or a jump) is drawn where it stands, so a jump never smears across the way.
class StepGlide {
  public:
    void track(SceneObject& o);
    // The next drawing starts from where `o` stands, though it was moved inside a step.
    void cut(SceneObject& o);

    void before_step();
    void after_step();
    // Sets the draw offset of every tracked object to `fraction` (0 to 1) of the way from its
    // place before the last step to its place after it.
    void apply(float fraction);

  private:
    struct entry {
        Ref<SceneObject> object;
        Vec2 from, to;
        float turned_from = 0, turned_to = 0;
        bool stepped = false;
    };
    entry* find(const SceneObject& o);
    std::vector<entry> entries_;
};

}  // namespace wingle
