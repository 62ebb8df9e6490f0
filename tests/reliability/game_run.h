#pragma once

#include <string>
#include <vector>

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

// The assets the game reads: the build's own, or a copy that a test has broken.
inline environment assets_at(const std::string& dir = WINGLE_BUILD_ASSET_DIR) {
    return {{"WINGLE_ASSETS", dir}};
}

// A kill test's rounds: the home scene writes the first-launch keys and unlocks, the runs write
// scores.
inline std::string scene_for_round(int round) {
    return round % 10 == 0 ? "WingleVrink" : "0_";
}

}  // namespace wingle::testing
