#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wingle {

class SceneObject;

// What a component learns of a collision or trigger contact: the other party's collider object,
// its tag as it stood when the contact began, and where it happened.
struct Contact {
    Ref<SceneObject> other;
    std::string other_tag;
    Vec2 point;
};

}  // namespace wingle
