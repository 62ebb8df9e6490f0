#pragma once

#include "platform/app/identity.h"

namespace wingle {

// The game's name, its data folder, its window icon and its version, as the system shows them.
App_Identity game_identity();

}  // namespace wingle
