// On the very first run of a fresh install a hand shows "tap to fly" while the ball flies, until
// the first tap; after that tap it never shows again, in this run, the next or the next launch.
#include <gtest/gtest.h>

#include "flow/pause_menu.h"
#include "flow/ui_wingle_controller.h"
#include "platform/ui/label.h"
#include "run/player_script.h"
#include "state/saved_keys.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

bool hint_shown(Harness& h) {
    SceneObject* o = h.engine().find_by_name("Tap Hint Picture");
    return o && o->active_in_hierarchy();
}

TEST(TapHint, ShowsOncePerInstallUntilTheFirstTap) {
    Harness h;
    h.load("0_");
    h.frames(2);
    EXPECT_FALSE(hint_shown(h)) << "not while the start button waits";
    h.click("Start Button");
    h.frame();
    ASSERT_TRUE(hint_shown(h));
    EXPECT_EQ(h.find("Tap Hint Words").component<Label>().text, "tap to fly");
    EXPECT_FALSE(keys::tap_hint_done.on(h.prefs()));
    h.seconds(0.3);
    EXPECT_TRUE(hint_shown(h)) << "it waits for the tap";

    h.tap();
    EXPECT_FALSE(hint_shown(h));
    EXPECT_TRUE(keys::tap_hint_done.on(h.prefs()));

    // Another run, in a challenge this time: no hint.
    h.load("1_pass_all_hoop", 1);
    h.frames(2);
    h.click("Start Button");
    h.frames(3);
    EXPECT_FALSE(hint_shown(h));
}

TEST(TapHint, ARunLostWithoutATapShowsItAgainNextTime) {
    Harness h;
    h.load("0_");
    h.frames(2);
    h.click("Start Button");
    ASSERT_TRUE(h.run_until([&] { return !Player_Script::Instance->_Start_Playing; }, 10));
    EXPECT_FALSE(hint_shown(h)) << "gone with the flight";
    EXPECT_FALSE(keys::tap_hint_done.on(h.prefs()));
    h.seconds(2.5);
    h.click(UI_Wingle_Controller::Instance->Over_Panel->child(0).child(2));
    h.click("Start Button");
    h.frame();
    EXPECT_TRUE(hint_shown(h));
}

// Time stands still behind the pause panel and through the 3-2-1 after it; a tap then moves
// nothing, so it is not the tap the hint waits for.
TEST(TapHint, HidesAndWaitsOnWhileAPauseHoldsTheBall) {
    Harness h;
    h.load("0_");
    h.frames(2);
    h.click("Start Button");
    h.frame();
    ASSERT_TRUE(hint_shown(h));
    h.click("Pause Button");
    EXPECT_FALSE(hint_shown(h)) << "paused";
    h.click("Resume");
    ASSERT_TRUE(Pause_Menu::Instance->counting_down());
    EXPECT_FALSE(hint_shown(h)) << "over the 3-2-1";
    h.tap();
    EXPECT_FALSE(keys::tap_hint_done.on(h.prefs()));
    ASSERT_TRUE(h.run_until([&] { return !Pause_Menu::Instance->counting_down(); }, 5));
    h.frame();
    EXPECT_TRUE(hint_shown(h)) << "the flight goes on and the hint with it";
    h.tap();
    EXPECT_TRUE(keys::tap_hint_done.on(h.prefs()));
}

}  // namespace
}  // namespace wingle::testing
