#pragma once

#include <string>
#include <vector>

#include "reliability/asset_copy.h"
#include "support/process.h"

namespace wingle::testing {

inline const std::string best_score_key = "wingle_Best_Score";

// The real game as the reliability tests start it: headless, fast, playing by itself, on a data
// folder of the test's own, quitting after `quit_after` seconds of game time.
inline std::vector<std::string> autoplay_args(const std::string& data_dir, const std::string& scene,
                                              double quit_after, unsigned seed = 1) {
    return {"--headless",
            "--fast",
            "--autoplay",
            "--scene",
            scene,
            "--data-dir",
            data_dir,
            "--seed",
            std::to_string(seed),
            "--quit-after",
            std::to_string(quit_after)};
}

// The assets the game reads: a copy of the build's own (see asset_copy), broken or not.
inline environment assets_at(const std::string& dir) {
    return {{"WINGLE_ASSETS", dir}};
}

// The build's assets, whole, as the game run by a test reads them.
inline environment sound_assets() {
    static const asset_copy whole;
    return assets_at(whole.path());
}

// A kill test's rounds: the home scene writes the first-launch keys and unlocks, the runs write
// scores.
inline std::string scene_for_round(int round) {
    return round % 10 == 0 ? "WingleVrink" : "0_";
}

}  // namespace wingle::testing
