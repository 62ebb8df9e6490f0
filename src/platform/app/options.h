#pragma once

#include <optional>
#include <string>

namespace wingle {

// The command line, as the game reads it.
struct Options {
    std::string data_dir;  // empty: the platform's per-user folder
    std::string scene;     // empty: the first scene of the list
    std::optional<int> challenge;
    bool headless = false;
    bool fast = false;
    bool autoplay = false;
    std::optional<double> quit_after;
    std::optional<unsigned> seed;
    std::string screenshot;
    double screenshot_at = 0;
    bool deliver_reminders = false;
    bool verbose = false;
    bool quit_after_first_frame = false;
    std::string frame_log;  // where to write each frame's duration, for pacing reports
};

enum class parse_result { run, help, error };

parse_result parse_options(int argc, char** argv, Options& out, std::string& error);
const char* usage();

}  // namespace wingle
