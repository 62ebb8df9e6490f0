#pragma once

#include "platform/physics/physics_material.h"

namespace wingle::game_layers {

// The ball's small centre collider meets only hoop openings and finish lines, so brushing a rim
// never counts as passing through.
inline constexpr unsigned short center = 0x0002;
inline constexpr unsigned short opening = 0x0004;
inline constexpr unsigned short finish = 0x0008;

}  // namespace wingle::game_layers
