#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/options.h"
#include "platform/core/engine.h"

namespace wingle {

// Builds the backend the options ask for and runs the main loop until the player quits, the
// game time runs out, or the first frame is shown (when asked to).
class App {
  public:
    explicit App(Options options);
    ~App();

    Engine& engine() { return engine_; }
    const Options& options() const { return options_; }

    // Opens the data folder, its log and its progress file; false (with a message) when the
    // folder cannot be used.
    bool open_data_dir(std::string& error);
    // Where the game's assets are: next to the binary's build, or installed.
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

    Options options_;
    Engine engine_;
    std::unique_ptr<Backend> backend_;
    bool shot_taken_ = false;
    std::ofstream frame_log_;
    std::chrono::steady_clock::time_point last_frame_;
};

// Set by the SDL backend's file, so the app core builds without a window system in mind.
std::unique_ptr<Backend> make_window_backend(Engine& engine, const Options& options);

}  // namespace wingle
