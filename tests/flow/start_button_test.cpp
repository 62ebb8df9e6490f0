// The start button of every run screen reads "TAP TO START", and a tap anywhere on the play field
// presses it; a tap on another button does not.
#include <gtest/gtest.h>

#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "run/player_script.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

struct free_tap {
    const char* scene;
    int play_mode;
    Vec2 at;  // canvas units, y up; well away from the button's own rect
};

class StartButton : public ::testing::TestWithParam<free_tap> {};

TEST_P(StartButton, ATapOnThePlayFieldUnderItStarts) {
    Harness h;
    h.load(GetParam().scene, GetParam().play_mode);
    h.frame();
    EXPECT_EQ(h.find("Start Button Text").component<Label>().text, "TAP TO START");
    SceneObject& start = h.find("Start Button");
    ASSERT_FALSE(h.engine().ui().rect_of(start).contains(GetParam().at));
    h.tap(GetParam().at);
    EXPECT_TRUE(Player_Script::Instance->_Start_Playing);
    EXPECT_FALSE(start.active_self());
}

INSTANTIATE_TEST_SUITE_P(EveryRunScreen, StartButton,
                         ::testing::Values(free_tap{"0_", 0, {1500, 800}},
                                           free_tap{"0_", 0, {300, 120}},
                                           free_tap{"1_pass_all_hoop", 1, {1500, 800}},
                                           free_tap{"10_speed_up", 10, {300, 120}}));

TEST(StartButtonPressArea, ATapOnAnotherButtonDoesNotStart) {
    Harness h;
    h.load("0_");
    h.frame();
    h.click("Run Home Button");
    h.frames(3);
    EXPECT_FALSE(Player_Script::Instance->_Start_Playing);
    EXPECT_TRUE(h.find("Start Button").active_self());
}

}  // namespace
}  // namespace wingle::testing
