#pragma once

#include "platform/core/engine.h"
#include "platform/core/routine.h"

namespace wingle {

// The home screen's share of the game's store link as plain text, started 0.25 s after its click
// straight on the current activity: the phone offers the receiving apps itself.
Routine Share_Game_1(Engine& engine);

}  // namespace wingle
