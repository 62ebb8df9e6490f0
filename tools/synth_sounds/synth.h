#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "synth_sounds/clip.h"
#include "synth_sounds/wav.h"

namespace wingle::synth {

// The game's sounds. Effects are mono, the music is a stereo loop.
Clip render_button_click();
Clip render_jump();
Clip render_point();
Clip render_game_over();
Clip render_level_complete();
Clip render_clap();
Clip render_bg_music();

struct SoundRecipe {
    std::string_view file_name;
    Clip (*render)();
};

// Every sound the game loads, by the file name it looks for.
std::span<const SoundRecipe> sound_recipes();

// Creates `dir` if needed and writes every sound into it; returns the files written.
// Throws WriteError naming the directory or file that could not be written.
std::vector<std::filesystem::path> write_all_sounds(const std::filesystem::path& dir);

}  // namespace wingle::synth
