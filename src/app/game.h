#pragma once

#include <string>

#include "app/game_options.h"
#include "platform/app/options.h"
#include "platform/core/engine.h"

namespace wingle {

// The whole program: registers the game's identity and options, reads the command line and runs.
int game_main(int argc, char** argv);

// The game's side of start-up: its scenes, settings and first scene, then the main loop.
int run_game(const Options& options, const Game_Options& game);

// Registers the game's identity, scenes and resources and applies the settings file; used by the
// tests' harness as well as by the game.
void set_up_game(Engine& engine, const std::string& asset_dir);

// The scene to start in, from --scene or --challenge; false (with a message) when unknown.
bool resolve_start_scene(const Engine& engine, const Options& options, const Game_Options& game,
                         std::string& scene, int& play_mode, std::string& error);

}  // namespace wingle
