/*
 * Carries a run from its options to its exit. Opening the data folder takes the lock, then gives
 * the engine its progress store; a folder that fails leaves the game playing with progress in
 * memory. The main loop then repeats one step: window events, a possible pause, the engine's
 * frame, the screenshot, the wait for the next frame. A backend is built at the start of the loop
 * unless one was set before. The time at which the last frame ended is shared by the slow-frame
 * report and the frame log.
 */
#include "platform/app/app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/app/asset_dir.h"
#include "platform/app/data_dir.h"
#include "platform/app/data_folder.h"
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

// Progress is written here because the members go after this body, lock_ before engine_: the
// folder is still held while the store saves. The log closes last, so messages from the saving can
// still reach it.
App::~App() {
    engine_.prefs().flush_and_sync();
    Log::close_file();
}

std::string App::asset_dir() {
    Asset_Places places;
    if (const char* env = std::getenv("WINGLE_ASSETS")) places.override_dir = env;
    // SDL hands over an allocated string, or null when it cannot tell; exe_dir then stays empty,
    // which means unknown.
    if (char* base = SDL_GetBasePath()) {
        places.exe_dir = base;
        SDL_free(base);
    }
    places.build_dir = WINGLE_BUILD_ASSET_DIR;
    places.command = identity().command;
    return find_asset_dir(places);
}

// Only a folder named in the options can end in `refused`, and only when it cannot be made. If it
// can be made but fails the privacy check below, the game still plays, in memory.
App::data_dir_use App::open_data_dir(std::string& error, bool play) {
    std::string dir = options_.data_dir, problem;
    if (!dir.empty() && !data_folder::make(dir, problem)) {
        // A mistake on the command line, told as such.
        error = "cannot use data folder " + dir + ": " + problem;
        return data_dir_use::refused;
    }
    if (dir.empty()) dir = default_data_dir(problem);
    // The checks stop at the first that fails, so the message tells of that one.
    if (dir.empty() || !data_folder::make(dir, problem) || !data_dir_is_private(dir, problem)) {
        keep_progress_in_memory(dir, problem);
        return data_dir_use::in_memory;
    }
    if (!Log::open_file(dir + "/log.txt")) {
        // A read-only folder still plays; progress stays in memory and is retried.
        Log::warning("cannot write the log file in " + dir);
    }
    // Set before the return for `play` false, so such a caller gets both paths but neither lock
    // nor store.
    engine_.device().app().data_dir = dir;
    engine_.device().app().cache_dir = cache_dir_for(dir, !options_.data_dir.empty());
    if (!play) return data_dir_use::owned;
    // The lock comes before the store: a start that finds the folder taken returns without ever
    // opening the progress in it.
    lock_ = std::make_unique<FolderLock>(dir);
    if (lock_->status() == FolderLock::state::taken) {
        const std::string line =
            engine_.device().app().product_name + " is already running on the data folder " + dir;
        Log::warning(line + "; this start exits");
        // The running game comes forward; only a game that cannot hear it leaves a message.
        if (!options_.headless && !InstanceBell::ring(dir))
            tell_folder_in_use(engine_.device().app().product_name, line + ".");
        return data_dir_use::in_use;
    }
    // Being unable to lock is not the same as being locked out: this case goes on, opens the store
    // and reports `owned`.
    if (lock_->status() == FolderLock::state::unlocked) {
        Log::info(lock_->why() + "; playing on without owning the folder");
    }
    // The store receives the rising keys at this point, so keep_rising() belongs before this call.
    engine_.set_prefs(std::make_unique<PrefsStore>(dir, rising_));
    if (!options_.headless) bell_ = InstanceBell::listen(dir);
    return data_dir_use::owned;
}

void App::keep_progress_in_memory(const std::string& dir, const std::string& problem) {
    Log::warning(
        (dir.empty() ? "no data folder can be found" : "cannot use the data folder " + dir) + ": " +
        problem + "; progress is kept in memory only, until the game quits");
    engine_.device().show_toast("Progress cannot be saved on this computer", 8);
}

// Tries window, offscreen, headless in that order, each only if the one before gave nothing. A
// window that fails to open can thus still yield a screenshot, and backend_ is set in every case
// on return.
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

// Must run before last_frame_ moves on, since the total counts from the previous frame's end. With
// that end at 0 ms, start at 1, events at 3, game at 20 and end at 25, it logs 25 as 1, 2, 17 and
// 5. A total of exactly 20 is not logged.
void App::report_slow_frame(time_point start, time_point events, time_point game,
                            time_point end) const {
    constexpr double slow_ms = 20;
    auto ms = [](time_point a, time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const double total = ms(last_frame_, end);
    if (options_.fast || total <= slow_ms) return;
    char line[256];
    std::snprintf(line, sizeof line,
                  "slow frame %ld: %.1f ms (before it %.1f, events %.1f, game and drawing %.1f, "
                  "present and the wait for the next %.1f)",
                  frames_, total, ms(last_frame_, start), ms(start, events), ms(events, game),
                  ms(game, end));
    const std::string drawing = backend_->frame_report();
    Log::debug(drawing.empty() ? std::string(line) : std::string(line) + "; " + drawing);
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
    const auto start = clock::now();
    if (!backend_->begin_frame(engine_)) return false;
    const auto events = clock::now();
    // A few times a second is soon enough for a second start, and a paused game wakes each second.
    constexpr long bell_frames = 15;
    // frames_ stands still during a pause, so paused() is tested too: paused at frame 7, the count
    // alone would leave the bell unheard until play resumed.
    if (bell_ && (backend_->paused() || frames_ % bell_frames == 0) && bell_->rung()) {
        Log::info("another start on this data folder: the window comes forward");
        backend_->come_forward();
    }
    if (backend_->paused()) {
        // Asked for before the wait, which may block for long.
        engine_.prefs().request_sync();
        backend_->wait_while_paused();
        // Restarting the clock keeps the pause out of the next frame's total, which would
        // otherwise be reported as slow.
        last_frame_ = clock::now();
        return true;
    }
    // Fast runs step a fixed sixtieth of a second, however quickly the frames really pass.
    const float dt = options_.fast ? 1.0f / 60.0f : backend_->frame_seconds();
    engine_.frame(dt);
    const auto game = clock::now();
    if (!options_.screenshot.empty() && !shot_taken_ &&
        engine_.time().now() >= options_.screenshot_at) {
        // Set before the attempt, so a failed write is warned of once and not retried every frame.
        shot_taken_ = true;
        if (backend_->save_screenshot(engine_, options_.screenshot)) {
            Log::info("screenshot written to " + options_.screenshot);
        } else {
            Log::warning("could not write the screenshot " + options_.screenshot);
        }
    }
    backend_->end_frame(engine_);
    const auto end = clock::now();
    // The first frame holds the start-up.
    if (frames_++ > 0) report_slow_frame(start, events, game, end);
    if (frame_log_.is_open())
        frame_log_ << std::chrono::duration<double, std::milli>(end - last_frame_).count() << '\n';
    // Moves only after the report and the frame log have used the old value.
    last_frame_ = end;
    // The exits are tested after end_frame, so the last frame is shown too. Without quit_after,
    // the line below returns true.
    if (options_.quit_after_first_frame || engine_.quit_requested()) return false;
    return !(options_.quit_after && engine_.time().now() >= *options_.quit_after);
}

}  // namespace wingle
