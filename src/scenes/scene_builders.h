#pragma once

#include "platform/core/engine.h"
#include "state/game_settings.h"

namespace wingle::scenes {

// Every scene of the game, in the scene list's order: home, the normal run, the ten challenges.
void register_all(Engine& e, const GameSettings& settings);

void build_home(Engine& e, const GameSettings& settings);
void build_normal_run(Engine& e);
void build_challenge(Engine& e, int number);

}  // namespace wingle::scenes
