/*
 * Renders the sounds in the recipe table concurrently, then writes them one at a time on the
 * calling thread. The table drives both steps, so a new entry is rendered and written without
 * further changes.
 */
#include "synth_sounds/synth.h"

#include <array>
#include <future>
#include <string>
#include <system_error>

namespace wingle::synth {

namespace {

constexpr std::array<SoundRecipe, 7> kRecipes = {{
    {"bg_music.wav", &render_bg_music},
    {"button_click.wav", &render_button_click},
    {"jump.wav", &render_jump},
    {"point.wav", &render_point},
    {"game_over.wav", &render_game_over},
    {"level_complete.wav", &render_level_complete},
    {"clap.wav", &render_clap},
}};

}  // namespace

std::span<const SoundRecipe> sound_recipes() {
    return kRecipes;
}

std::vector<std::filesystem::path> write_all_sounds(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        const std::string why = error ? error.message() : std::string("not a directory");
        throw WriteError("cannot create directory " + dir.string() + ": " + why);
    }
    // The sounds do not depend on each other, so they render side by side.
    std::vector<std::future<Clip>> clips;
    // Futures are pushed in table order, so index i pairs a clip with its file name.
    for (const SoundRecipe& recipe : kRecipes) {
        clips.push_back(std::async(std::launch::async, recipe.render));
    }
    std::vector<std::filesystem::path> written;
    for (std::size_t i = 0; i < kRecipes.size(); ++i) {
        const std::filesystem::path path = dir / kRecipes[i].file_name;
        // get() waits for that render and rethrows its exception. Files already written stay, and
        // leaving early still waits for the remaining renders.
        write_wav(path, clips[i].get());
        written.push_back(path);
    }
    return written;
}

}  // namespace wingle::synth
