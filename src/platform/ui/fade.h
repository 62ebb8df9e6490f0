#pragma once

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace wingle {

class SceneObject;

// Shows a panel and raises its group alpha from 0 by `rate` times the frame's duration each frame
// until it passes 1.
Routine fade_group_in(Ref<SceneObject> panel, float rate);

}  // namespace wingle
