#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace wingle::testing {

struct process_result {
    int status = -1;  // exit status, or -1 when it did not exit normally
    int signal = 0;   // the signal that ended it, or 0
    std::string out, err;
};

// Variables set for the child on top of the test's own environment.
using environment = std::vector<std::pair<std::string, std::string>>;

// Runs the game's binary with arguments (no shell), waits for it, and collects its output.
process_result run_game_binary(const std::vector<std::string>& args, int timeout_seconds = 120);
process_result run_game_binary(const std::vector<std::string>& args, const environment& env,
                               int timeout_seconds = 120);

// A fresh folder under the temporary directory, removed by the destructor.
struct temp_dir {
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    std::string path;
};

// The game's binary running on its own; a copy still running when this goes is killed.
class game_process {
  public:
    explicit game_process(const std::vector<std::string>& args, const environment& env = {});
    ~game_process();
    game_process(const game_process&) = delete;
    game_process& operator=(const game_process&) = delete;

    pid_t pid() const { return pid_; }
    // True while it runs (reaps it when it has ended).
    bool running();
    // SIGKILL, then waits until it is gone.
    void kill_now();
    // Waits for it to end (killing it after the timeout) and collects its output.
    process_result wait(int timeout_seconds = 120);

  private:
    void reaped(int status);
    temp_dir io_;
    pid_t pid_ = -1;
    bool done_ = false;
    process_result result_;
};

}  // namespace wingle::testing
