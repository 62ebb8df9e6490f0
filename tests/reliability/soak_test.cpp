// The soak: the built-in player goes round the whole game, home, a normal run, home, the ten
// challenges one after another, home again, for ten minutes of game time (WINGLE_SOAK_MINUTES sets
// another length; scripts/soak runs two hours in the sanitizer build). Nothing may be logged as an
// error, and the memory in use at the end stays within 5 % of what it was after the first round.
// Leaks are LeakSanitizer's to find when the sanitizer build's test process ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "autoplay/autoplay.h"
#include "flow/challenge_controller.h"
#include "home/wingle_home_manager.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "reliability/saved_files.h"
#include "state/challenges.h"
#include "state/global_value.h"
#include "support/harness.h"
#include "support/process.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's public interface; g++ ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace wingle::testing {
namespace {

// Resident memory; under AddressSanitizer the heap in use instead, because the sanitizer keeps
// freed blocks resident on purpose (its quarantine) and its resident size says nothing of leaks.
std::size_t memory_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

double soak_minutes() {
    const char* env = std::getenv("WINGLE_SOAK_MINUTES");
    return env ? std::atof(env) : 10;
}

// The player's way round the game, on top of the built-in player's flights and run buttons (it
// presses next from one challenge to the following): at home it picks what to play, and it goes
// home from a normal run after a while, from a challenge it has not finished after a while, and
// after the last challenge.
class Tour {
  public:
    explicit Tour(Harness& h) : h_(h) {}

    static constexpr double normal_run_seconds = 30;
    static constexpr double challenge_seconds = 60;

    // Rounds gone all the way: a normal run and the ten challenges.
    int rounds() const { return rounds_; }

    void frame() {
        Engine& e = h_.engine();
        // Real time: a pause holds game time still.
        const double now = e.time().unscaled_now();
        if (e.active_scene_name() != scene_) {
            scene_ = e.active_scene_name();
            entered_ = now;
        }
        if (now < next_press_) return;
        const double in_scene = now - entered_;
        if (scene_ == home_scene) {
            if (in_scene > 1.5) at_home();
        } else if (scene_ == normal_scene) {
            // The run's home button asks before leaving a run: yes.
            if (in_scene > normal_run_seconds &&
                (press("Yes") || press("Run Home Button", "Home"))) {
                normal_next_ = false;
                next_challenge_ = 1;
            }
        } else if (in_scene > challenge_seconds || last_challenge_done()) {
            const int n = e.active_scene_index() - 1;
            if (!press("Run Home Button", "Home")) return;
            next_challenge_ = n + 1;
            if (n == static_cast<int>(challenges.size())) {
                ++rounds_;
                normal_next_ = true;
            }
        }
    }

  private:
    void at_home() {
        auto* home = Wingle_Home_manager::Instance.get_or_null();
        if (!home) return;
        if (!normal_next_ && next_challenge_ > 1) {
            // Rows past the list's first screen need scrolling; the player starts the challenge
            // it left off at as the list's start button does.
            Global_Value::Play_mode = next_challenge_;
            h_.engine().load_scene(challenge(next_challenge_)->scene, load_mode::background);
            next_press_ = h_.engine().time().now() + 1;
        } else if (home->Suggestion_Panel->active_self()) {
            press("Suggestion Start");
        } else if (home->Challenge_Panel->active_self()) {
            if (normal_next_) {
                press("Challenge Close");
            } else {
                press_in(home->Challenge_Panel->child(2), "1");
            }
        } else {
            press(normal_next_ ? "Play" : "Challenges");
        }
    }

    bool last_challenge_done() const {
        auto* flow = Challenge_Controller::Instance.get_or_null();
        return flow && h_.engine().active_scene_name() == challenges.back().scene &&
               flow->Challenge_Done_Panel->active_self();
    }

    // Presses the first button of these names that a finger can reach now.
    bool press(const std::string& name, const std::string& other = "") {
        for (Button* b : h_.engine().find_all<Button>()) {
            if (b->object().name != name && b->object().name != other) continue;
            if (reach(b->object())) return true;
        }
        return false;
    }
    bool press_in(SceneObject& under, const std::string& name) {
        for (Button* b : h_.engine().find_all<Button>()) {
            if (b->object().name != name) continue;
            for (SceneObject* p = b->object().parent(); p; p = p->parent()) {
                if (p == &under && reach(b->object())) return true;
            }
        }
        return false;
    }
    bool reach(SceneObject& button) {
        const Vec2 at = h_.engine().ui().rect_of(button).center();
        if (h_.engine().ui().hit(at) != &button) return false;
        h_.click(button);
        next_press_ = h_.engine().time().unscaled_now() + 0.6;
        return true;
    }

    Harness& h_;
    std::string scene_;
    double entered_ = 0, next_press_ = 0;
    bool normal_next_ = true;
    int next_challenge_ = 1;
    int rounds_ = 0;
};

TEST(SoakTest, TheBuiltInPlayerGoesRoundTheGameWithoutAnErrorOrGrowingMemory) {
    temp_dir data;
    Harness h;
    h.engine().set_prefs(std::make_unique<PrefsStore>(data.path));
    // As the headless game: the harness's recording audio would keep every sound of two hours.
    h.engine().audio().set_backend(std::make_unique<SilentAudio>());
    h.load(home_scene);
    Autoplay::join(h.engine());
    h.engine().on_scene_loaded([&h](const std::string&) { Autoplay::join(h.engine()); });
    Tour tour(h);
    const double end = soak_minutes() * 60;
    std::size_t after_first_round = 0;
    std::set<std::string> visited;
    while (h.engine().time().now() < end) {
        tour.frame();
        h.frame();
        visited.insert(h.engine().active_scene_name());
        if (tour.rounds() == 1 && after_first_round == 0) after_first_round = memory_in_use();
    }
    const std::size_t at_end = memory_in_use();
    RecordProperty("memory_after_first_round", std::to_string(after_first_round));
    RecordProperty("memory_at_end", std::to_string(at_end));
    EXPECT_EQ(Log::error_count(), 0) << joined(h.log_lines());
    EXPECT_EQ(visited.size(), 12u) << "the tour did not reach every scene";
    ASSERT_GE(tour.rounds(), 1) << "too short a soak to go round the game once";
    EXPECT_LE(static_cast<double>(at_end), after_first_round * 1.05)
        << "memory grew from " << after_first_round << " to " << at_end << " bytes over "
        << tour.rounds() << " rounds";
    std::string problem;
    EXPECT_TRUE(read_progress(data.path, problem)) << problem;
}

}  // namespace
}  // namespace wingle::testing
