// A first session, told as the player lives it: the home screen, a normal run lost, back home,
// a look at the challenges, and a new ball.
#include <gtest/gtest.h>

#include "flow/ui_wingle_controller.h"
#include "home/home_fixture.h"
#include "platform/ui/label.h"
#include "run/player_script.h"
#include "state/global_value.h"
#include "state/saved_keys.h"

namespace wingle::testing {
namespace {

using HomeStory = HomeScene;

TEST_F(HomeStory, PlayLoseComeHomeLookAtChallengesAndChangeTheBall) {
    // A fresh install opens on the menu with the first-launch values written.
    load();
    EXPECT_EQ(key(keys::first_launch), 1);
    EXPECT_TRUE(home().Home_Panel->active_self());
    EXPECT_TRUE(home().Ball->active_self());
    EXPECT_EQ(home().Best_Score->text, "0");

    // Play leads to the normal run a quarter second later.
    h.click("Play");
    h.seconds(0.3);
    ASSERT_EQ(h.engine().active_scene_name(), "0_");
    h.frame();
    h.click("Start Button");
    Player_Script& ball = *Player_Script::Instance;
    ASSERT_TRUE(ball._Start_Playing);
    h.seconds(0.4);
    h.tap();
    ASSERT_TRUE(h.run_until([&] { return !ball._Start_Playing; }, 10));
    const int best = key(keys::best_score);

    // The result panel's home button brings back the menu, not the challenge list.
    SceneObject& over = *UI_Wingle_Controller::Instance->Over_Panel;
    ASSERT_TRUE(h.run_until([&] { return over.active_self(); }, 3));
    h.seconds(0.5);
    h.click(over.child(0).child(3));
    ASSERT_TRUE(h.run_until([&] { return h.engine().active_scene_name() == "WingleVrink"; }, 1));
    h.frame();
    EXPECT_TRUE(home().Home_Panel->active_self());
    EXPECT_FALSE(home().Challenge_Panel->active_self());
    EXPECT_EQ(home().Best_Score->text, std::to_string(best));
    EXPECT_EQ(key(keys::music), 1) << "nothing rewritten on the second visit";

    // The challenge list, then the popup of challenge 2, closed again.
    h.click("Challenges");
    h.seconds(0.4);
    h.click(home().challenge_content().child(1));
    EXPECT_EQ(home().Suggestion_Panel->child(0).child(0).component<Label>().text, "Challenge 2");
    EXPECT_EQ(Global_Value::Play_mode, 2);
    h.click("Suggestion Close");
    h.click("Challenge Close");
    EXPECT_TRUE(home().Home_Panel->active_self());

    // A new ball from the skin selection shows on the menu's ball.
    h.click("Skins");
    h.seconds(0.4);
    SceneObject& balls = selection().Balls_Panel->child(0).child(0);
    h.click(balls.child(1));
    EXPECT_EQ(key(keys::ball_skin), 1);
    h.click("Selection Close");
    EXPECT_TRUE(home().Ball->active_self());
    EXPECT_EQ(ball_sprite().file, "ball_1.svg");
}

}  // namespace
}  // namespace wingle::testing
