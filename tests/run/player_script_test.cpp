/*
 * Checks the ball's flight constants, its speed by score, how taps turn into jumps, what ends a
 * run, and an effect that must not spin with the ball. Tests load a scene and step one frame
 * before they read the ball through its shared instance. The flight tests start from a normal run
 * already under way and often pick frame lengths by hand, because a tap is taken in a frame's
 * update but becomes a jump only in a physics step. Jumps and game overs are counted by the sounds
 * they play.
 */
#include "run/player_script.h"

#include <gtest/gtest.h>

#include "flow/ui_wingle_controller.h"
#include "platform/input/pointer.h"
#include "platform/render/animator.h"
#include "platform/ui/ui_system.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// What one mode must set. `line` repeats the three numbers as logged text, so a changed constant
// has to be edited in both places.
struct mode_case {
    int mode;
    float jump, speed, gravity;
    const char* line;
};

TEST(BallConstants, EachModeSetsItsFlightConstantsAndLogsThem) {
    const mode_case cases[] = {
        {0, 7, 3.5f, 2, "Jump == 7, Speed == 3.5, gravity == 2"},
        {3, 7, 1.5f, 2, "Jump == 7, Speed == 1.5, gravity == 2"},
        {5, 10, 3.5f, 2, "Jump == 10, Speed == 3.5, gravity == 2"},
        {7, 7, 3.5f, 3.8f, "Jump == 7, Speed == 3.5, gravity == 3.8"},
        {10, 7, 5.8f, 2, "Jump == 7, Speed == 5.8, gravity == 2"},
        {1, 7, 3.5f, 2, "Jump == 7, Speed == 3.5, gravity == 2"},
        {9, 7, 3.5f, 2, "Jump == 7, Speed == 3.5, gravity == 2"},
    };
    for (const auto& c : cases) {
        Harness h;
        // Every mode but 0 runs in the same scene, so the differences between those rows come from
        // the mode number alone.
        h.load(c.mode == 0 ? "0_" : "1_pass_all_hoop", c.mode);
        h.frame();
        Player_Script& ball = *Player_Script::Instance;
        EXPECT_FLOAT_EQ(ball.jumpForce, c.jump) << c.mode;
        EXPECT_FLOAT_EQ(ball.forward_speed(), c.mode == 0 ? 3.5f : c.speed) << c.mode;
        EXPECT_FLOAT_EQ(ball.Rb->gravity_scale(), c.gravity) << c.mode;
        EXPECT_TRUE(h.logged(c.line)) << c.line;
    }
}

TEST(BallConstants, NormalModeSpeedFollowsTheScoreTable) {
    // Pairs such as 49 and 50, or 299 and 300, stand on both sides of a threshold; 5000 shows that
    // the speed stops rising at 7.4.
    const std::pair<int, float> rows[] = {{0, 3.5f},   {49, 3.5f},  {50, 3.9f},  {79, 3.9f},
                                          {80, 4.3f},  {110, 4.8f}, {150, 5.3f}, {180, 5.8f},
                                          {199, 5.8f}, {200, 6.2f}, {240, 6.6f}, {280, 7.0f},
                                          {299, 7.0f}, {300, 7.4f}, {5000, 7.4f}};
    Harness h;
    h.load("0_");
    h.frame();
    Player_Script& ball = *Player_Script::Instance;
    for (auto [score, speed] : rows) {
        ball.score = score;
        h.frame();
        EXPECT_FLOAT_EQ(ball.forward_speed(), speed) << "score " << score;
    }
}

TEST(BallConstants, AChallengeKeepsItsSpeedWhateverTheScore) {
    Harness h;
    h.load("3_keep_patience", 3);
    h.frame();
    // In normal mode a score of 400 would give 7.4.
    Player_Script::Instance->score = 400;
    h.frame();
    EXPECT_FLOAT_EQ(Player_Script::Instance->forward_speed(), 1.5f);
}

struct Flight : ::testing::Test {
    Harness h;
    Player_Script* ball = nullptr;
    void SetUp() override {
        h.load("0_");
        h.frame();
        ball = &*Player_Script::Instance;
        h.click("Start Button");
        h.seconds(0.3);
    }
    // Counts by name, because game_over.wav turns up among the same clips.
    int jumps() const {
        auto clips = h.clips_on(2);
        return static_cast<int>(std::count(clips.begin(), clips.end(), "jump.wav"));
    }
    // Presses without stepping: the press is taken in the next frame's update.
    void press_on_field() {
        // Press and release both come before the next frame, so even a tap shorter than a frame
        // has to count.
        h.engine().pointer().press({5, 5});
        h.engine().pointer().release({5, 5});
    }
};

TEST_F(Flight, ATapTakenInTheFrameIsAppliedInTheNextPhysicsStep) {
    h.engine().frame(0.001f);  // a frame too short for a physics step
    press_on_field();
    h.engine().frame(0.001f);
    EXPECT_TRUE(ball->tap_waiting());
    EXPECT_EQ(jumps(), 0);
    // Physics runs fifty steps a second, so 0.03 s is long enough to hold a step.
    h.engine().frame(0.03f);
    EXPECT_FALSE(ball->tap_waiting());
    EXPECT_EQ(jumps(), 1);
    EXPECT_GT(ball->Rb->velocity().y, 5.5f) << "the jump of 7, less a step or two of gravity";
    EXPECT_EQ(ball->object().component<Animator>().current(), Player_Script::flap_state);
    EXPECT_LT(ball->object().component<Animator>().state_time(), 0.05f)
        << "restarted from its beginning";
}

TEST_F(Flight, SeveralTapsBeforeAStepMakeOneJump) {
    h.engine().frame(0.001f);
    // Each tap gets a frame of its own, so the update takes three separate presses, yet only one
    // jump may wait for the step.
    for (int i = 0; i < 3; ++i) {
        press_on_field();
        h.engine().frame(0.001f);
    }
    h.engine().frame(0.03f);
    EXPECT_EQ(jumps(), 1);
}

TEST_F(Flight, ATapOnAButtonIsNoJump) {
    SceneObject& over = UI_Wingle_Controller::Instance->Over_Panel.get();
    // A visible button under the pointer takes the press and is selected (the link to another
    // game, which leaves the run as it is).
    over.set_active(true);
    h.click(over.child(3));
    over.set_active(false);
    // Three frames last long enough for physics steps, so a tap wrongly kept would be heard by
    // now.
    h.frames(3);
    EXPECT_EQ(jumps(), 0);
    // Shows that the click did reach the button; without this, a click that hit nothing would pass
    // too.
    EXPECT_NE(h.engine().ui().selected(), nullptr);
}

TEST_F(Flight, ATapTakenInTheFrameOfAGameOverIsDropped) {
    h.engine().frame(0.001f);
    press_on_field();
    h.engine().frame(0.001f);
    ASSERT_TRUE(ball->tap_waiting());
    UI_Wingle_Controller::Instance->Game_Over();  // as a missed hoop does later in that frame
    h.engine().frame(0.001f);
    EXPECT_FALSE(ball->tap_waiting());
    h.seconds(2.5);
    UI_Wingle_Controller::Instance->Continue_Game();
    h.frame();
    h.click("Start Button");
    h.frames(3);
    EXPECT_EQ(jumps(), 0) << "no jump right after the next start";
}

TEST_F(Flight, TwoObstacleContactsMakeOneGameOver) {
    SceneObject& ground = *h.engine().find_with_tag("gameover");
    const Contact hit{Ref<SceneObject>(ground), "gameover", {}};
    // Called directly, twice with no frame between, like touching two obstacles at once.
    ball->on_collision_enter(hit);
    ball->on_collision_enter(hit);
    h.frame();
    auto clips = h.clips_on(2);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "game_over.wav"), 1);
    EXPECT_FALSE(ball->_Start_Playing);
}

TEST_F(Flight, NothingButObstaclesEndsTheRun) {
    SceneObject& other = h.engine().create("rock");
    other.tag = "Untagged";
    // The object and the contact carry the same tag here, so this does not tell which of the two
    // the ball reads.
    ball->on_collision_enter({Ref<SceneObject>(other), "Untagged", {}});
    EXPECT_TRUE(ball->_Start_Playing);
}

TEST(BallPassEffect, StaysUprightWhileTheBallSpins) {
    Harness h;
    h.load("0_");
    h.frame();
    SceneObject& ball = Player_Script::Instance->object();
    ball.rotation = 137;
    h.frame();
    // With the ball at 137 degrees, the child must be turned back by as much to stand at 0. It is
    // found by its index, so reordering the ball's children affects this check.
    EXPECT_NEAR(ball.child(2).world_rotation(), 0, 1e-4);
}

}  // namespace
}  // namespace wingle::testing
