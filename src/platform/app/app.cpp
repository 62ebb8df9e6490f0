#include "platform/app/app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/app/data_dir.h"
#include "platform/app/frame_driver.h"
#include "platform/app/headless_backend.h"
#include "platform/app/identity.h"
#include "platform/app/offscreen_backend.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs_store.h"

#ifndef WINGLE_BUILD_ASSET_DIR
#define WINGLE_BUILD_ASSET_DIR "assets"
#endif

namespace wingle {

App::App(Options options) : options_(std::move(options)) {
    Log::set_verbose(options_.verbose);
    if (options_.seed) engine_.random().seed(*options_.seed);
}

App::~App() {
    engine_.prefs().flush_and_sync();
    Log::close_file();
}

std::string App::asset_dir() {
    if (const char* env = std::getenv("WINGLE_ASSETS")) return env;
    std::error_code ec;
    if (std::filesystem::exists(WINGLE_BUILD_ASSET_DIR, ec)) return WINGLE_BUILD_ASSET_DIR;
    if (char* base = SDL_GetBasePath()) {
        std::string installed = std::string(base) + "../share/" + identity().command + "/assets";
        SDL_free(base);
        if (std::filesystem::exists(installed, ec)) return installed;
    }
    return "assets";
}

bool App::open_data_dir(std::string& error) {
    std::string dir = options_.data_dir;
    if (dir.empty()) dir = default_data_dir(error);
    if (dir.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "cannot use data folder " + dir + ": " +
                (ec ? ec.message() : std::string("it is not a folder"));
        return false;
    }
    if (!Log::open_file(dir + "/log.txt")) {
        // A read-only folder still plays; progress stays in memory and is retried.
        Log::warning("cannot write the log file in " + dir);
    }
    engine_.set_prefs(std::make_unique<PrefsStore>(dir));
    engine_.device().app().data_dir = dir;
    engine_.device().app().cache_dir = cache_dir_for(dir, !options_.data_dir.empty());
    return true;
}

void App::make_backend() {
    if (!options_.headless) {
        backend_ = make_window_backend(engine_, options_);
        if (!backend_) Log::warning("no window could be opened; running headless");
    }
    if (!backend_ && !options_.screenshot.empty()) {
        // Headless frames stay cheap: only the one of the screenshot is drawn.
        auto off =
            std::make_unique<OffscreenBackend>(options_.fast, options_.screenshot_at, asset_dir());
        if (off->ready()) backend_ = std::move(off);
    }
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>(options_.fast);
    engine_.set_renderer(backend_.get());
}

void App::set_backend(std::unique_ptr<Backend> b) {
    backend_ = std::move(b);
    engine_.set_renderer(backend_.get());
}

int App::run() {
    if (!backend_) make_backend();
    if (!options_.frame_log.empty()) frame_log_.open(options_.frame_log);
    last_frame_ = std::chrono::steady_clock::now();
    drive_frames([this] { return frame(); }, [this] { engine_.prefs().flush_and_sync(); });
    return 0;
}

bool App::frame() {
    using clock = std::chrono::steady_clock;
    if (!backend_->begin_frame(engine_)) return false;
    if (backend_->paused()) {
        engine_.prefs().request_sync();
        backend_->wait_while_paused();
        last_frame_ = clock::now();
        return true;
    }
    const float dt = options_.fast ? 1.0f / 60.0f : backend_->frame_seconds();
    engine_.frame(dt);
    if (!options_.screenshot.empty() && !shot_taken_ &&
        engine_.time().now() >= options_.screenshot_at) {
        shot_taken_ = true;
        if (backend_->save_screenshot(engine_, options_.screenshot)) {
            Log::info("screenshot written to " + options_.screenshot);
        } else {
            Log::warning("could not write the screenshot " + options_.screenshot);
        }
    }
    backend_->end_frame(engine_);
    if (frame_log_.is_open()) {
        const auto now = clock::now();
        frame_log_ << std::chrono::duration<double, std::milli>(now - last_frame_).count() << '\n';
        last_frame_ = now;
    }
    if (options_.quit_after_first_frame) return false;
    return !(options_.quit_after && engine_.time().now() >= *options_.quit_after);
}

}  // namespace wingle
