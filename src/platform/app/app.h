#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/instance_bell.h"
#include "platform/app/options.h"
#include "platform/core/engine.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/prefs_merge.h"

namespace wingle {

// Builds the backend the options ask for and runs the main loop until the player quits, the
// game time runs out, or the first frame is shown (when asked to).
class App {
  public:
    explicit App(Options options);
    ~App();

    Engine& engine() { return engine_; }
    const Options& options() const { return options_; }

    // How the game may use its data folder.
    enum class data_dir_use {
        owned,      // the folder is this game's while it runs (or, for `play` false, opened)
        in_memory,  // no folder can be used: progress lives in memory, as the player was told
        in_use,     // another game owns the folder; this one should exit
        refused,    // the folder given on the command line cannot be made (`error` says why)
    };
    // Opens the data folder and its log; for `play`, also takes the folder (one game a folder)
    // and opens the progress file in it. When no folder can be made or used, says so once in the
    // log and on screen and keeps the progress in memory.
    data_dir_use open_data_dir(std::string& error, bool play = true);
    // The game's keys that only ever rise; the progress store never lets them go back.
    void keep_rising(rising_rule rule) { rising_ = std::move(rule); }
    // Where the game's assets are: installed beside the binary, or its build's (see asset_dir.h).
    static std::string asset_dir();

    // Picks the backend: headless, or a window when one can be had.
    void make_backend();
    void set_backend(std::unique_ptr<Backend> b);
    Backend& backend() { return *backend_; }

    // Runs the frames until the player quits or the game time runs out. In a browser the page
    // calls the frames and this does not return, so the App must not live on the stack there.
    int run();

  private:
    // One frame; false when the game is over.
    bool frame();
    using time_point = std::chrono::steady_clock::time_point;
    // A frame that took too long is a fault to find: says where its time went.
    void report_slow_frame(time_point start, time_point events, time_point game,
                           time_point end) const;
    void keep_progress_in_memory(const std::string& dir, const std::string& problem);

    Options options_;
    Engine engine_;
    rising_rule rising_;
    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<InstanceBell> bell_;
    std::unique_ptr<Backend> backend_;
    bool shot_taken_ = false;
    std::ofstream frame_log_;
    std::chrono::steady_clock::time_point last_frame_;
    long frames_ = 0;
};

// Set by the SDL backend's file, so the app core builds without a window system in mind.
std::unique_ptr<Backend> make_window_backend(Engine& engine, const Options& options);
// Tells the player, before any window is open, that another game owns the data folder: a message
// box on the desktop, the page's own sentence in a browser.
void tell_folder_in_use(const std::string& product, const std::string& line);

}  // namespace wingle
