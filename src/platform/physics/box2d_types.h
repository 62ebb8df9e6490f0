#pragma once

#include <box2d/box2d.h>

#include "platform/physics/body.h"

namespace wingle {

// Our body types in Box2D's terms; shared by the body and the world, never by game code.
inline b2BodyType to_box2d(body_type t) {
    switch (t) {
        case body_type::static_body:
            return b2_staticBody;
        case body_type::kinematic:
            return b2_kinematicBody;
        case body_type::dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

}  // namespace wingle
