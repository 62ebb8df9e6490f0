#pragma once

#include <vector>

#include "platform/render/sprite.h"

namespace wingle::skins {

// The skin lists, in the order of the selection grids; index 0 is each kind's default.
inline constexpr int ball_count = 10;
inline constexpr int wing_count = 8;
inline constexpr int ring_count = 11;

std::vector<Sprite> balls();
std::vector<Sprite> wings();
std::vector<Sprite> rings_back();   // a hoop's child 0, behind the ball
std::vector<Sprite> rings_front();  // a hoop's child 1, in front of the ball

}  // namespace wingle::skins
