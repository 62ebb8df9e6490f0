/*
 * Builds an engine whose sound, link opening and haptics go to recorders, then steps it by hand so
 * that a test decides when time passes. Input goes in through the engine's pointer and takes
 * effect as frames are run, and results are read back from the recorders and the captured log.
 * Game globals and the log are shared by the whole process, so the constructor resets them and the
 * destructor detaches from the log.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include "app/game.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/pointer.h"
#include "platform/ui/ui_system.h"
#include "services/sound_manager.h"
#include "state/global_value.h"

namespace wingle::testing {

std::string asset_dir() {
    return WINGLE_BUILD_ASSET_DIR;
}

Harness::Harness(bare_t) {
    // Clears what an earlier test in the same process left behind, before anything here can depend
    // on it.
    Global_Value::reset();
    Log::reset_error_count();
    Log::set_listener([this](log_level, std::string_view line) { log_.emplace_back(line); });
    auto audio = std::make_unique<RecordingAudio>();
    // The engine takes ownership in the move below; the raw pointer is kept first so the test can
    // still read the recorder.
    audio_ = audio.get();
    engine_.audio().set_backend(std::move(audio));
    auto urls = std::make_unique<RecordingUrlOpener>();
    urls_ = urls.get();
    engine_.device().set_urls(std::move(urls));
    auto haptics = std::make_unique<RecordingHaptics>();
    haptics_ = haptics.get();
    engine_.device().set_haptics(std::move(haptics));
    // A fixed seed makes random choices repeat from run to run.
    engine_.random().seed(1);
}

Harness::Harness() : Harness(bare) {
    set_up_game(engine_, asset_dir());
}

Harness::~Harness() {
    // The listener captured `this`, so it must be gone before log_ is destroyed.
    Log::set_listener(nullptr);
    if (!allow_errors_) {
        EXPECT_EQ(Log::error_count(), 0) << "an error was logged";
    }
}

void Harness::load(const std::string& scene, int play_mode) {
    // Set before the load, so it is already in place while the scene is built.
    Global_Value::Play_mode = play_mode;
    // ASSERT leaves only this method; the calling test goes on after the failure.
    ASSERT_TRUE(engine_.load_scene_now(scene)) << "no scene " << scene;
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void Harness::seconds(double s) {
    // The small slack stops rounding in the summed frame times from costing an extra frame: a sum
    // of 0.9999999 already counts as 1 s.
    const double end = engine_.time().now() + s - 1e-6;
    // With a time scale of 0, seconds(1) gives up once the unscaled clock has gained 1 + 60 = 61
    // s.
    const double real_end = engine_.time().unscaled_now() + s + held_time_grace;
    while (engine_.time().now() < end) {
        if (engine_.time().unscaled_now() >= real_end) {
            ADD_FAILURE() << "game time stood still (time scale " << engine_.time().time_scale
                          << ") while waiting for " << s << " s of it";
            return;
        }
        frame();
    }
}

void Harness::tap(Vec2 at) {
    // Press and release are both queued before the one frame that handles them.
    engine_.pointer().press(at);
    engine_.pointer().release(at);
    frame();
}

void Harness::click(const SceneObject& element) {
    const Vec2 at = engine_.ui().rect_of(element).center();
    tap(at);
}

void Harness::click(const std::string& object_name) {
    click(find(object_name));
}

SceneObject& Harness::find(const std::string& name) {
    SceneObject* o = engine_.find_by_name(name);
    if (!o) throw std::runtime_error("no active object named '" + name + "'");
    return *o;
}

int Harness::channel(int i) const {
    // at() throws for an index out of range instead of reading past the list.
    return Sound_Manager::Instance->Audio_Sources.at(static_cast<size_t>(i))->channel();
}

std::vector<std::string> Harness::clips_on(int ch) const {
    std::vector<std::string> out;
    const int mixer = channel(ch);
    for (auto& e : audio_->events) {
        // An event with an empty clip name is a stop.
        if (e.channel == mixer && !e.clip.empty()) out.push_back(e.clip);
    }
    return out;
}

bool Harness::logged(const std::string& needle) const {
    for (auto& l : log_) {
        if (l.find(needle) != std::string::npos) return true;
    }
    return false;
}

}  // namespace wingle::testing
