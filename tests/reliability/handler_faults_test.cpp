// A missing reference in a handler or routine ends only that handler: every scene of the game,
// with objects, children and instances taken away under it, keeps running without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "flow/challenge_controller.h"
#include "flow/ui_wingle_controller.h"
#include "home/wingle_home_manager.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "reliability/saved_files.h"
#include "run/player_script.h"
#include "run/ring_controller.h"
#include "services/ad_controller.h"
#include "services/sound_manager.h"
#include "state/challenges.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Every object that carries a component, each once.
std::vector<SceneObject*> objects_with_parts(Engine& e) {
    std::vector<SceneObject*> out;
    std::set<SceneObject*> seen;
    for (Component* c : e.find_all<Component>()) {
        if (seen.insert(&c->object()).second) out.push_back(&c->object());
    }
    return out;
}

// Only the pointers are cleared. The objects stay in the scene and go on running, so their
// handlers meet a null Instance.
void clear_instances() {
    Player_Script::Instance = nullptr;
    Ring_Controller::Instance = nullptr;
    UI_Wingle_Controller::Instance = nullptr;
    Challenge_Controller::Instance = nullptr;
    Run_Flow::Instance = nullptr;
    Wingle_Home_manager::Instance = nullptr;
    Sound_Manager::Instance = nullptr;
    AdController::Instance = nullptr;
}

enum class sabotage { objects, children, instances, all };

// The case for all leaves the switch and shares the last return, so a value outside the enum also
// gets a name.
const char* name_of(sabotage s) {
    switch (s) {
        case sabotage::objects:
            return "random objects destroyed";
        case sabotage::children:
            return "random children removed";
        case sabotage::instances:
            return "instances cleared";
        case sabotage::all:
            break;
    }
    return "all of it";
}

// With all, the three steps run in this order on the same scene, and the children step gathers its
// objects afresh. The same rng state on the same scene takes the same things away.
void take_away(Engine& e, sabotage how, std::mt19937& rng) {
    std::bernoulli_distribution a_quarter(0.25);
    if (how == sabotage::objects || how == sabotage::all) {
        // The list is gathered before anything is destroyed, and its pointers are used while the
        // loop destroys. If destroy() freed an object and its children at once, later entries
        // could dangle.
        for (SceneObject* o : objects_with_parts(e)) {
            if (a_quarter(rng)) e.destroy(*o);
        }
    }
    if (how == sabotage::children || how == sabotage::all) {
        for (SceneObject* o : objects_with_parts(e)) {
            // The empty check comes first: with no children, child_count() - 1 would wrap round to
            // a huge number. With three children the pick is 0 to 2. The child picked may carry no
            // component, so this step reaches objects the first one cannot.
            if (o->child_count() == 0 || !a_quarter(rng)) continue;
            std::uniform_int_distribution<size_t> pick(0, o->child_count() - 1);
            e.destroy(o->child(pick(rng)));
        }
    }
    if (how == sabotage::instances || how == sabotage::all) clear_instances();
}

// A player who taps anywhere and presses whatever button is on screen.
void play_at_random(Harness& h, std::mt19937& rng, double seconds) {
    std::uniform_real_distribution<float> x(0, 1920), y(0, 1080);
    // Real time: a click on a pause button holds game time still, as it should.
    const double end = h.engine().time().unscaled_now() + seconds;
    int frame = 0;
    // The loop ends only because h.frame() moves unscaled time on.
    while (h.engine().time().unscaled_now() < end) {
        // Taps fall on frames 12, 24, 36 and so on, presses on 30, 60, 90; on frame 60 both
        // happen, the tap first.
        if (++frame % 12 == 0) h.tap({x(rng), y(rng)});
        if (frame % 30 == 0) {
            // Looked up again at each press, since an earlier click may have changed which buttons
            // exist. With none left the press is skipped, as size() - 1 would wrap.
            auto buttons = h.engine().find_all<Button>();
            if (!buttons.empty()) {
                std::uniform_int_distribution<size_t> pick(0, buttons.size() - 1);
                h.click(buttons[pick(rng)]->object());
            }
        }
        h.frame();
    }
}

struct Counter : Component {
    int clicks = 0;
};

TEST(HandlerFaultsTest, AButtonWiredByAComponentThatIsGoneEndsItsClickAsAMissingReference) {
    Harness h(Harness::bare);
    SceneObject& owner = h.engine().create("Owner");
    Counter& counter = owner.add<Counter>();
    Button& button = h.engine().create("Button").add<Button>();
    // The counter is passed beside the lambda so that the button can tell whose listener it is;
    // the captured reference alone could not show that the counter is gone.
    button.add_listener(counter, [&counter] { ++counter.clicks; });
    button.click();
    // Shows that the wiring works, so the later silence is due to the missing owner.
    EXPECT_EQ(counter.clicks, 1);
    h.engine().destroy(owner);
    h.frame();
    button.click();  // would call into freed memory
    // The counter is gone by now, so its clicks must not be read; the log line is the only
    // evidence.
    EXPECT_TRUE(h.logged("the component that wired this button is gone"));
}

TEST(HandlerFaultsTest, EverySceneKeepsRunningWithItsReferencesTakenAway) {
    const sabotage kinds[] = {sabotage::objects, sabotage::children, sabotage::instances,
                              sabotage::all};
    std::vector<std::string> scenes;
    {
        Harness h;
        scenes = h.engine().scene_list().names();
    }
    // Scenes are paired with challenge numbers by position below, so a change in the list should
    // stop the test here.
    ASSERT_EQ(scenes.size(), 12u);
    for (int index = 0; index < static_cast<int>(scenes.size()); ++index) {
        int ended = 0;  // handlers that met a missing reference and ended there
        for (sabotage how : kinds) {
            // 4 kinds by 3 seeds make 12 fresh games a scene. The seed and kind are in the trace,
            // which is what it takes to repeat a failure.
            for (unsigned seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(scenes[index] + ", " + name_of(how) + ", seed " +
                             std::to_string(seed));
                std::mt19937 rng(seed);
                Harness h;
                // The first two scenes get 0; from index 2 the numbers run from 1, so index 11
                // gets 10.
                const auto challenge_number = index >= 2 ? index - 1 : 0;
                h.load(scenes[index], challenge_number);
                h.frames(5);
                for (int round = 0; round < 3; ++round) {
                    take_away(h.engine(), how, rng);
                    const double before = h.engine().time().unscaled_now();
                    play_at_random(h, rng, 2);
                    // The small allowance covers rounding in the summed frame times.
                    EXPECT_GE(h.engine().time().unscaled_now(), before + 2 - 1e-6)
                        << "frames stopped";
                }
                EXPECT_EQ(Log::error_count(), 0) << "only debug lines may come of it:\n"
                                                 << joined(h.log_lines());
                if (Log::error_count() != 0) h.allow_errors();
                // Adds 1 for each log line that tells of a handler ended early.
                for (auto& l : h.log_lines()) ended += l.find(" ended: ") != std::string::npos;
            }
        }
        // Guards against a test that passes because nothing was hit. The count is summed over the
        // scene's 12 games, so a single game may well have none.
        EXPECT_GT(ended, 0) << scenes[index] << ": nothing taken away was ever missed";
    }
}

}  // namespace
}  // namespace wingle::testing
