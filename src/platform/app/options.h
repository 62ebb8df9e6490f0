#pragma once

#include <optional>
#include <string>

namespace wingle {

// What the command line asks of the platform; the game keeps its own options beside these.
struct Options {
    std::string data_dir;  // empty: the platform's per-user folder
    std::string scene;     // empty: the first scene of the list
    bool headless = false;
    bool fast = false;
    std::optional<double> quit_after;
    std::optional<unsigned> seed;
    std::string screenshot;
    double screenshot_at = 0;
    bool verbose = false;
    bool quit_after_first_frame = false;
    std::string frame_log;  // where to write each frame's duration, for pacing reports
};

}  // namespace wingle
