#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs_store.h"

namespace wingle::testing {

// Runs the game headless, frame by frame with a fixed frame time, and lets a test tap, click and
// read what happened: objects, saved keys, sounds played, addresses opened, log lines.
class Harness {
  public:
    // The game's own scenes and settings, an in-memory progress store, recording audio and device.
    Harness();
    // A bare engine without the game's scenes, for platform tests.
    struct bare_t {};
    static constexpr bare_t bare{};
    explicit Harness(bare_t);
    ~Harness();

    Engine& engine() { return engine_; }
    PrefsStore& prefs() { return engine_.prefs(); }
    RecordingAudio& audio() { return *audio_; }
    RecordingUrlOpener& urls() { return *urls_; }
    RecordingHaptics& haptics() { return *haptics_; }

    // Builds the scene at once, with Play_mode set as the home screen would.
    void load(const std::string& scene, int play_mode = 0);
    void frame() { engine_.frame(frame_seconds); }
    void frames(int n);
    // Steps frames until that much game time has passed. Game time stands still while a panel
    // holds it (a time scale of 0), so a wait that outlasts the real-time grace fails the test
    // instead of hanging it.
    void seconds(double s);
    // Steps frames until `done` holds or the game time runs out (or, with game time held, the
    // same real time and the grace after it); true when it held.
    template <typename F>
    bool run_until(F done, double max_seconds = 30) {
        const double end = engine_.time().now() + max_seconds;
        const double real_end = engine_.time().unscaled_now() + max_seconds + held_time_grace;
        while (!done()) {
            if (engine_.time().now() >= end || engine_.time().unscaled_now() >= real_end)
                return false;
            frame();
        }
        return true;
    }
    // Real seconds a wait on game time goes on while that time is held.
    static constexpr double held_time_grace = 60;

    // A press and release at a canvas point within the next frame (a tap on empty play field
    // when no point is given).
    void tap(Vec2 at = {5, 5});
    // A press and release on the centre of a UI element, through the same path as a player's.
    void click(const SceneObject& element);
    void click(const std::string& object_name);

    SceneObject& find(const std::string& name);
    // Clips played on a channel, in order (stops left out).
    std::vector<std::string> clips_on(int channel) const;
    // The index of the audio channel behind the audio service's channel i.
    int channel(int i) const;
    const std::vector<std::string>& log_lines() const { return log_; }
    bool logged(const std::string& needle) const;
    // Errors are bugs; a test that expects one says so.
    void allow_errors() { allow_errors_ = true; }

    static constexpr float frame_time = 1.0f / 60.0f;
    // The time each frame() advances; a test of another refresh rate sets it.
    float frame_seconds = frame_time;

  private:
    Engine engine_;
    RecordingAudio* audio_ = nullptr;
    RecordingUrlOpener* urls_ = nullptr;
    RecordingHaptics* haptics_ = nullptr;
    std::vector<std::string> log_;
    bool allow_errors_ = false;
};

std::string asset_dir();

}  // namespace wingle::testing
