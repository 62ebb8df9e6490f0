#pragma once

#include "platform/core/engine.h"
#include "platform/core/template.h"

namespace wingle::templates {

// A hoop: its back half on child 0 (behind the ball), its front half on child 1 (in front of it),
// a rim the ball bounces off at its top and bottom, and a trigger across the opening.
Template hoop();

// The hoop's size: the art is an upright ellipse twice as high as wide.
inline constexpr float hoop_height = 2.4f;
inline constexpr float hoop_width = hoop_height / 2;
// The rim's round ends sit in the middle of the art's band, which is 40 of its 512 units thick.
inline constexpr float rim_y = hoop_height * 230.0f / 512.0f;
inline constexpr float rim_radius = 0.1f;

}  // namespace wingle::templates
