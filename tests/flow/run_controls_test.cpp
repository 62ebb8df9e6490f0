// On a run screen a gamepad's south button (or Enter) does what a tap does, and its start button
// pauses; on the pause panel the d-pad and south press its buttons.
#include <gtest/gtest.h>

#include "flow/pause_menu.h"
#include "platform/input/controls.h"
#include "platform/ui/ui_system.h"
#include "run/player_script.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

TEST(RunControls, SouthStartsAndKicksStartPausesAndTheDpadReachesResume) {
    Harness h;
    h.load("0_");
    h.frame();
    auto press = [&](command c) {
        h.engine().controls().press(c);
        h.frame();
    };
    press(command::confirm);
    ASSERT_TRUE(Player_Script::Instance->_Start_Playing) << "south presses the start";
    h.seconds(0.3);
    const float vy_before = Player_Script::Instance->Rb->velocity().y;
    press(command::confirm);
    h.frame();
    EXPECT_GT(Player_Script::Instance->Rb->velocity().y, vy_before) << "south kicks the ball";

    press(command::pause);
    ASSERT_TRUE(Pause_Menu::Instance->paused());
    press(command::left);
    ASSERT_NE(h.engine().ui().focused(), nullptr);
    EXPECT_EQ(h.engine().ui().focused()->name, "Resume");
    press(command::confirm);
    EXPECT_TRUE(Pause_Menu::Instance->counting_down());
}

}  // namespace
}  // namespace wingle::testing
