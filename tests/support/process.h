#pragma once

#include <string>
#include <vector>

namespace wingle::testing {

struct process_result {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out, err;
};

// Runs the game's binary with arguments (no shell), waits for it, and collects its output.
process_result run_game_binary(const std::vector<std::string>& args, int timeout_seconds = 120);

// A fresh folder under the temporary directory, removed by the destructor.
struct temp_dir {
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    std::string path;
};

}  // namespace wingle::testing
