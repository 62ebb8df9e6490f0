// A clean pass ticks the device's vibration lightly and the end of a run buzzes it harder; the
// home screen's Vibration switch turns both off, and its choice is saved.
#include "services/vibration.h"

#include <gtest/gtest.h>

#include "flow/ui_wingle_controller.h"
#include "platform/ui/image.h"
#include "run/player_script.h"
#include "run/ring_controller.h"
#include "run/ring_script.h"
#include "state/saved_keys.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// A normal run with its first hoop passed cleanly, then one passed with a rim touch, then its
// end: the pulses felt.
std::vector<RecordingHaptics::felt> pulses_of_a_run(Harness& h) {
    h.load("0_");
    h.frames(2);
    h.click("Start Button");
    Player_Script& ball = *Player_Script::Instance;
    const auto hoops = Ring_Controller::Instance->ring_list();
    Ring_Script& clean = hoops[0]->component<Ring_Script>();
    Ring_Script& touched = hoops[1]->component<Ring_Script>();
    const Contact centre{Ref<SceneObject>(ball.object().child(1)), "center", {}};
    clean.on_trigger_enter(centre);
    h.frame();
    touched.on_collision_enter({Ref<SceneObject>(ball.object()), "Player", {}});
    touched.on_trigger_enter(centre);
    h.frame();
    ball.on_collision_enter({{}, "gameover", {}});
    h.frame();
    return h.haptics().pulses;
}

TEST(Vibration, ACleanPassTicksAndTheEndOfARunBuzzes) {
    Harness h;
    const auto felt = pulses_of_a_run(h);
    ASSERT_EQ(felt.size(), 2u) << "a tick for the clean pass, none for the rim, a buzz at the end";
    EXPECT_LT(felt[0].strength, 0.5f);
    EXPECT_LE(felt[0].milliseconds, 50);
    EXPECT_GT(felt[1].strength, felt[0].strength);
    EXPECT_GT(felt[1].milliseconds, felt[0].milliseconds);
}

TEST(Vibration, TheHomeSwitchTurnsItOffAndIsSaved) {
    Harness h;
    h.load("WingleVrink");
    h.frame();
    EXPECT_EQ(h.prefs().get_int("Vibration", -1), 1) << "on for a new player";
    h.click("Vibration_btn");
    EXPECT_EQ(h.prefs().get_int("Vibration", -1), 0);
    EXPECT_EQ(h.find("Vibration_btn Icon").component<Image>().sprite.file, "btn_vibration_off.svg");
    EXPECT_TRUE(h.haptics().pulses.empty()) << "switched off, it says so without a buzz";
    h.click("Vibration_btn");
    EXPECT_EQ(h.prefs().get_int("Vibration", -1), 1);
    EXPECT_EQ(h.haptics().pulses.size(), 1u) << "switched on, a tick shows what it does";
    h.click("Vibration_btn");

    // Off: a whole run goes by without a pulse, and the choice holds on the next home screen.
    h.haptics().pulses.clear();
    EXPECT_TRUE(pulses_of_a_run(h).empty());
    h.load("WingleVrink");
    h.frame();
    EXPECT_EQ(h.find("Vibration_btn Icon").component<Image>().sprite.file, "btn_vibration_off.svg");
}

}  // namespace
}  // namespace wingle::testing
