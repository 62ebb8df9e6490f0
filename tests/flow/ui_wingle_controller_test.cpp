/*
 * Plays a normal run through its controller and checks what start, scoring, game over and continue
 * do to the ball, the saved best score and the result panel. A click on the start button sets the
 * ball flying, Update_Score adds to the score and passes it on to the ball and the saved best, and
 * Game_Over ends the flight and brings the panel up two seconds later. Tests that use the panel or
 * continue must therefore let that time go by first.
 */
#include "flow/ui_wingle_controller.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "run/player_script.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Loads a fresh run for each test. The two pointers are borrowed from the scene, so they hold
// until another scene is loaded.
struct NormalRun : ::testing::Test {
    Harness h;
    UI_Wingle_Controller* flow = nullptr;
    Player_Script* ball = nullptr;
    void SetUp() override {
        h.load("0_");
        h.frame();
        flow = &*UI_Wingle_Controller::Instance;
        ball = &*Player_Script::Instance;
    }
    void start() {
        h.click("Start Button");
        h.frame();
    }
    int best() { return h.prefs().get_int("wingle_Best_Score", 0); }
};

TEST_F(NormalRun, StartKicksTheBallAndTakesItsMaterialOff) {
    // Gives the ball a material first, so that there is one for the start to take off.
    ball->object().component<CircleCollider>().set_material(ball->Player_Material);
    h.click("Start Button");
    EXPECT_FALSE(
        h.find("Game Controller").component<UI_Wingle_Controller>().Start_Button->active_self());
    EXPECT_EQ(ball->Rb->type(), body_type::dynamic);
    EXPECT_FLOAT_EQ(ball->Rb->angular_drag(), 2);
    EXPECT_TRUE(ball->_Start_Playing);
    EXPECT_FALSE(ball->object().component<CircleCollider>().material().has_value());
}

TEST_F(NormalRun, TheFirstScoreOfAFreshGameIsTheBest) {
    ASSERT_FALSE(h.prefs().has_key("wingle_Best_Score"));
    start();
    flow->Update_Score(2);
    // The default of -1 tells a key that was not written from a stored score.
    EXPECT_EQ(h.prefs().get_int("wingle_Best_Score", -1), 2);
}

TEST_F(NormalRun, ScoreAndBestGrowHoopByHoop) {
    h.prefs().set_int("wingle_Best_Score", 3);
    start();
    flow->Update_Score(2);
    EXPECT_EQ(flow->score(), 2);
    EXPECT_EQ(best(), 3) << "a score below the best leaves it";
    flow->Update_Score(1);
    EXPECT_EQ(flow->score(), 3);
    EXPECT_EQ(best(), 3) << "reaching the best keeps it";
    flow->Update_Score(4);
    EXPECT_EQ(flow->score(), 7);
    EXPECT_EQ(best(), 7);
    EXPECT_EQ(flow->Score_text->text, "7");
    EXPECT_EQ(ball->score, 7) << "the ball's speed follows the run's score";
}

TEST_F(NormalRun, AScoreAtTheTopOfItsRangeStaysThere) {
    const int top = std::numeric_limits<int>::max();
    start();
    flow->Update_Score(top - 1);
    // The plain sum would be four past the largest int. The score must stop at the top, and the
    // saved best and the ball's copy with it.
    flow->Update_Score(5);
    EXPECT_EQ(flow->score(), top);
    EXPECT_EQ(best(), top);
    EXPECT_EQ(ball->score, top);
}

TEST_F(NormalRun, AContinueGoesOnFromTheRunsScore) {
    start();
    flow->Update_Score(5);
    flow->Game_Over();
    h.seconds(2.5);
    flow->Continue_Game();
    start();
    flow->Update_Score(2);
    EXPECT_EQ(flow->score(), 7);
    EXPECT_EQ(best(), 7);
}

TEST_F(NormalRun, GameOverDropsTheBallAndShowsTheResultTwoSecondsLater) {
    start();
    flow->Update_Score(6);
    flow->Game_Over();
    EXPECT_FALSE(ball->_Start_Playing);
    EXPECT_FLOAT_EQ(ball->Rb->angular_drag(), 0);
    EXPECT_EQ(ball->object().component<CircleCollider>().material(), ball->Player_Material);
    // Checking at 1.9 s and again at 2.1 s holds the panel's delay to about two seconds from both
    // sides.
    h.seconds(1.9);
    EXPECT_FALSE(flow->Over_Panel->active_self());
    EXPECT_EQ(ball->Rb->type(), body_type::dynamic) << "the ball falls while the panel waits";
    h.seconds(0.2);
    EXPECT_TRUE(flow->Over_Panel->active_self());
    EXPECT_EQ(ball->Rb->type(), body_type::static_body);
    EXPECT_EQ(flow->Over_Panel->child(0).child(0).component<Label>().text, "Your : 6");
    EXPECT_EQ(flow->Over_Panel->child(0).child(1).component<Label>().text, "Best : 6");
}

TEST_F(NormalRun, ListenersNeverStackAndHomeLoadsTheHomeScene) {
    // Two full rounds bring the panel up twice. If each showing added its handlers without
    // dropping the earlier ones, the buttons would have two listeners and one press would act
    // twice.
    for (int i = 0; i < 2; ++i) {
        start();
        flow->Game_Over();
        h.seconds(2.1);
        flow->Continue_Game();
    }
    SceneObject& box = flow->Over_Panel->child(0);
    EXPECT_EQ(box.child(2).component<Button>().code_listener_count(), 1u);
    EXPECT_EQ(box.child(3).component<Button>().code_listener_count(), 1u);
    start();
    flow->Game_Over();
    h.seconds(2.5);
    h.click(box.child(3));
    h.frames(4);
    EXPECT_EQ(h.engine().active_scene_name(), "WingleVrink");
}

TEST_F(NormalRun, TheLinkButtonOpensAnotherGamesStorePage) {
    start();
    flow->Game_Over();
    h.seconds(2.5);
    h.click(flow->Over_Panel->child(3));
    ASSERT_EQ(h.urls().opened.size(), 1u);
    // This button sits on the panel itself; the home button of the test above is the child of the
    // same index inside the panel's box.
    EXPECT_NE(h.urls().opened[0].find("coilspin"), std::string::npos);
}

}  // namespace
}  // namespace wingle::testing
