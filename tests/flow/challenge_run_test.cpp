// A challenge run from the start button to the finish or a game over, and the ways on from there:
// retry, next and home.
#include <gtest/gtest.h>

#include <limits>

#include "flow/challenge_controller.h"
#include "home/wingle_home_manager.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/label.h"
#include "run/player_script.h"
#include "run/ring_script.h"
#include "run/run_flow.h"
#include "state/challenges.h"
#include "state/global_value.h"
#include "state/saved_keys.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Plays challenges in a simulated engine: a test loads a scene, presses the start button, ends the
// run on the ground or at the finish, then checks panels, sounds, saved counts and the scene a
// button leads to. The helpers build on one another: lose() and cross_finish() call start(),
// finish_run() calls cross_finish(), and start() needs play() to have loaded a scene. State is
// shared through the Instance singletons, Global_Value::Play_mode and the harness's saved values,
// which last through scene loads within a test. The frame-rate test stands apart from the fixture
// and drives the frames itself.
class ChallengeRun : public ::testing::Test {
  protected:
    void play(int n) {
        // The challenge number goes in as the play mode too, and one frame runs so that the scene
        // has started before a test clicks anything.
        h.load(challenge(n)->scene, n);
        h.frame();
    }
    // Looked up again on each call, so tests can go on using these accessors after retry, next or
    // home has loaded another scene.
    Player_Script& ball() { return *Player_Script::Instance; }
    Challenge_Controller& flow() { return *Challenge_Controller::Instance; }
    SceneObject& over() { return flow().Over_Panel.get(); }
    SceneObject& done() { return flow().Challenge_Done_Panel.get(); }
    SceneObject& finish() { return *h.engine().find_with_tag("challenge_done"); }

    void start() {
        h.click("Start Button");
        // A failed ASSERT in a helper returns from that helper only; the calling test records the
        // failure and carries on.
        ASSERT_TRUE(ball()._Start_Playing);
    }
    // Without a tap the ball drops onto the spiked ground long before the first hoop.
    void lose() {
        start();
        ASSERT_TRUE(h.run_until([&] { return !ball()._Start_Playing; }, 5));
    }
    // Puts the flying ball on the finish line, past every hoop's miss window; the next physics
    // step crosses it.
    void cross_finish() {
        start();
        ball().object().set_world_position({finish().world_position().x - 0.1f, 0, 0});
        ASSERT_TRUE(h.run_until([&] { return !ball()._Start_Playing; }, 1));
    }
    void finish_run() {
        cross_finish();
        ASSERT_TRUE(h.run_until([&] { return done().active_self(); }, 3));
        h.seconds(0.5);  // the panel has faded in
    }
    // A challenge with nothing saved reads as 0, the same as not finished.
    int completed(int n) { return h.prefs().get_int("Level_Complete_" + std::to_string(n), 0); }
    int total() { return h.prefs().get_int("Total_Level_Complete_", 0); }

    // googletest builds a new fixture for each test, so each starts with its own harness.
    Harness h;
};

TEST_F(ChallengeRun, GameOverLogsTwoLinesAndShowsThePanelTwoSecondsLater) {
    play(1);
    lose();
    EXPECT_EQ(h.clips_on(2).back(), "game_over.wav");
    EXPECT_TRUE(h.logged("Over 11111========="));
    EXPECT_FALSE(h.logged("Over 22222"));
    EXPECT_FLOAT_EQ(ball().Rb->angular_drag(), 0);
    EXPECT_EQ(ball().object().component<CircleCollider>().material(), ball().Player_Material);

    // The two checks close in on the two-second mark: nothing at 1.9 s, both the log line and the
    // panel by 2.1 s.
    h.seconds(1.9);
    EXPECT_FALSE(h.logged("Over 22222"));
    EXPECT_FALSE(over().active_self());
    h.seconds(0.2);
    EXPECT_TRUE(h.logged("Over 22222========="));
    EXPECT_TRUE(over().active_self());
}

TEST_F(ChallengeRun, TheBallStaysDynamicAndKeepsMovingBehindTheGameOverPanel) {
    play(2);
    lose();
    ASSERT_TRUE(h.run_until([&] { return over().active_self(); }, 3));
    EXPECT_EQ(ball().Rb->type(), body_type::dynamic);
    // Lift it off the ground: it falls again under the physics.
    SceneObject& b = ball().object();
    b.set_world_position({b.world_position().x, 2, 0});
    h.seconds(0.3);
    EXPECT_LT(b.world_position().y, 1.5f);
    EXPECT_EQ(ball().Rb->type(), body_type::dynamic);
}

TEST_F(ChallengeRun, RetryLoadsTheSameChallengeAgainWithItsMode) {
    // The two cases differ in speed and gravity, so a retry that came up with the other
    // challenge's constants would not match.
    const std::pair<int, const char*> cases[] = {
        {3, "Jump == 7, Speed == 1.5, gravity == 2"},
        {7, "Jump == 7, Speed == 3.5, gravity == 3.8"},
    };
    for (const auto& [n, constants] : cases) {
        play(n);
        lose();
        h.seconds(2.5);
        // The first load has already logged the same constants, so only lines added after this
        // count can prove that the retry set them again.
        const size_t lines_before = h.log_lines().size();
        h.click(over().child(0).child(0));
        EXPECT_EQ(h.engine().active_scene_name(), challenge(n)->scene) << n;
        EXPECT_EQ(Global_Value::Play_mode, n);
        h.frame();
        bool logged_again = false;
        for (size_t i = lines_before; i < h.log_lines().size(); ++i) {
            logged_again |= h.log_lines()[i].find(constants) != std::string::npos;
        }
        EXPECT_TRUE(logged_again) << n;
        // A retry does not launch the ball; it waits for the start button like a first try.
        EXPECT_FALSE(ball()._Start_Playing);
        EXPECT_TRUE(h.find("Start Button").active_self());
        EXPECT_FALSE(over().active_self());
    }
}

TEST_F(ChallengeRun, HomeFromTheGameOverPanelLoadsAtOnce) {
    play(5);
    lose();
    h.seconds(2.5);
    h.click(over().child(0).child(1));
    EXPECT_EQ(h.engine().active_scene_name(), "WingleVrink");
    // Play_mode still names the challenge, so home opens the challenge list.
    EXPECT_EQ(Global_Value::Play_mode, 5);
    h.frame();
    EXPECT_TRUE(Wingle_Home_manager::Instance->Challenge_Panel->active_self());
    // Home uses the mode up: it is still 5 right after the load and 0 once home's first frame has
    // run.
    EXPECT_EQ(Global_Value::Play_mode, 0);
}

TEST_F(ChallengeRun, TheLinkButtonsOpenTheOtherGamesPages) {
    // With empty addresses the comparisons below would prove little.
    ASSERT_FALSE(Global_Value::Tessmoor_URL.empty());
    ASSERT_FALSE(Global_Value::Coilspin_URL.empty());
    play(6);
    lose();
    h.seconds(2.5);
    h.click(over().child(1));
    h.click(over().child(2));
    EXPECT_EQ(h.urls().opened,
              (std::vector<std::string>{Global_Value::Tessmoor_URL, Global_Value::Coilspin_URL}));

    play(6);
    finish_run();
    h.click(done().child(5));
    EXPECT_EQ(h.urls().opened.back(), Global_Value::Coilspin_URL);
    // The list keeps growing across the second load: two links from the game over panel and one
    // from the done panel make three.
    EXPECT_EQ(h.urls().opened.size(), 3u);
}

TEST_F(ChallengeRun, TheFinishObjectStandsAtZThreeFromTheFirstFrame) {
    // Loaded without play(), which would already run the frame whose effect is measured here.
    h.load(challenge(8)->scene, 8);
    const float x = finish().position.x, y = finish().position.y;
    // Shows that the 3 below is set during the frame and was not in the scene's data.
    EXPECT_NE(finish().position.z, 3);
    h.frame();
    EXPECT_FLOAT_EQ(finish().position.z, 3);
    EXPECT_FLOAT_EQ(finish().position.x, x);
    EXPECT_FLOAT_EQ(finish().position.y, y);
}

TEST_F(ChallengeRun, TheFinishThrowsConfettiAndSetsTheGravityBack) {
    play(7);  // a heavy ball: the finish sets gravity back to 2
    cross_finish();
    EXPECT_FLOAT_EQ(ball().Rb->gravity_scale(), 2);
    // Each clips_on() list is separate, so both sounds can be the latest one on their own channel.
    EXPECT_EQ(h.clips_on(1).back(), "level_complete.wav");
    EXPECT_EQ(h.clips_on(2).back(), "clap.wav");

    const float finish_x = finish().world_position().x;
    SceneObject* sheet = h.engine().find_by_name("Confetti Sheet");
    SceneObject* burst = h.engine().find_by_name("Confetti Burst");
    ASSERT_TRUE(sheet && burst);
    EXPECT_FLOAT_EQ(sheet->world_position().x, finish_x);
    EXPECT_FLOAT_EQ(sheet->world_position().y, 7);
    // The burst goes off 10 ahead of the finish at height 0, while the sheet hangs right above the
    // finish at 7.
    EXPECT_FLOAT_EQ(burst->world_position().x, finish_x + 10);
    EXPECT_FLOAT_EQ(burst->world_position().y, 0);
}

// The finish runs on game time: five hops a third of a second apart and the done panel with the
// last, the ball pushed forward in every physics step, whatever the screen's refresh rate.
TEST(ChallengeFinish, LastsAndMovesTheSameAtAnyFrameRate) {
    // One finish as measured: game time from the end of the flight to the done panel, the time of
    // each hop, and the distance covered.
    struct seen {
        double seconds;
        std::vector<double> hops;
        float travelled;
    };
    auto finish_at = [](int hz) {
        // A new harness for each rate, so no run inherits time, position or saved values from the
        // one before.
        Harness h;
        h.load(challenge(7)->scene, 7);
        h.frame();
        h.click("Start Button");
        Player_Script& ball = *Player_Script::Instance;
        Challenge_Controller& flow = *Challenge_Controller::Instance;
        const float line = h.engine().find_with_tag("challenge_done")->world_position().x;
        ball.object().set_world_position({line - 0.1f, 0, 0});
        // The same speed at each rate makes the runs comparable: 0.1 at 4 a second is about 0.025
        // s, or some 1.5 frames at 60 Hz and 3.6 at 144 Hz.
        ball.Rb->set_velocity({4, 0});
        const float dt = 1.0f / static_cast<float>(hz);
        while (ball._Start_Playing) h.engine().frame(dt);
        const double from = h.engine().time().now();
        const float x = ball.object().world_position().x;
        seen s{};
        bool was_hop = false;
        // The five-second limit ends the loop if the panel does not appear; the time check below
        // then fails instead of the test hanging.
        while (!flow.Challenge_Done_Panel->active_self() && h.engine().time().now() < from + 5) {
            h.engine().frame(dt);
            // A hop sets the vertical speed to exactly 4 after the frame's physics steps.
            const bool hop = std::abs(ball.Rb->velocity().y - 4) < 1e-5f;
            // Only the change to 4 counts, so a speed that still reads 4 in the next frame is not
            // taken for a second hop.
            if (hop && !was_hop) s.hops.push_back(h.engine().time().now() - from);
            was_hop = hop;
        }
        s.seconds = h.engine().time().now() - from;
        s.travelled = ball.object().world_position().x - x;
        return s;
    };
    const seen at_60 = finish_at(60);
    for (int hz : {60, 120, 144}) {
        const seen s = finish_at(hz);
        // An event is seen only at the end of a frame, so it may be off by one frame, 0.0167 s at
        // 60 Hz; the extra millionth absorbs rounding.
        const double frame = 1.0 / hz + 1e-6;
        EXPECT_NEAR(s.seconds, 5.0 / 3, frame) << hz << " Hz";
        // ASSERT, because the loop below reads five entries.
        ASSERT_EQ(s.hops.size(), 5u) << hz << " Hz";
        for (size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(s.hops[k], (k + 1) / 3.0, frame) << hz << " Hz, hop " << k + 1;
        // Distance is compared with the 60 Hz run, since the expected value is not known as a
        // number here.
        EXPECT_NEAR(s.travelled, at_60.travelled, 0.1f) << hz << " Hz";
    }
    EXPECT_GT(at_60.travelled, 2) << "pushed forward all along";
}

TEST_F(ChallengeRun, AFirstFinishCountsAndASecondCountsNothingMore) {
    play(4);
    finish_run();
    EXPECT_EQ(completed(4), 1);
    EXPECT_EQ(total(), 1);

    play(4);
    finish_run();
    EXPECT_EQ(completed(4), 1);
    EXPECT_EQ(total(), 1);
    // The same sounds play the second time.
    EXPECT_EQ(h.clips_on(1).back(), "level_complete.wav");

    // Any value but 0 counts as finished before, even one the game never writes.
    h.prefs().set_int("Level_Complete_9", 2);
    play(9);
    finish_run();
    // The stored 2 stays: a challenge already counted as finished is not written again.
    EXPECT_EQ(completed(9), 2);
    EXPECT_EQ(total(), 1);
}

TEST_F(ChallengeRun, ACountOfFinishedChallengesAtTheTopOfItsRangeStaysThere) {
    const int top = std::numeric_limits<int>::max();
    // One below the top: the first finish reaches the largest int exactly and the second has to
    // stay there.
    h.prefs().set_int("Total_Level_Complete_", top - 1);
    play(3);
    finish_run();
    EXPECT_EQ(total(), top);
    // A different challenge, because finishing 3 again would add nothing to the total anyway.
    play(4);
    finish_run();
    EXPECT_EQ(total(), top) << "never round to the bottom";
    EXPECT_EQ(completed(4), 1);
}

TEST_F(ChallengeRun, NextLoadsTheFollowingChallengeWithItsFlightConstants) {
    play(4);
    finish_run();
    // In this box child 0 is next, child 1 is home and child 2 is the all-cleared sign.
    SceneObject& box = done().child(0);
    EXPECT_TRUE(box.child(0).active_self());
    EXPECT_FALSE(box.child(2).active_self());
    h.click(box.child(0));
    EXPECT_EQ(h.engine().active_scene_name(), "5_strong_wings");
    EXPECT_EQ(Global_Value::Play_mode, 5);
    h.frame();
    EXPECT_TRUE(h.logged("Jump == 10, Speed == 3.5, gravity == 2"));
    EXPECT_FLOAT_EQ(ball().jumpForce, 10);

    // The completion of this run belongs to challenge 5.
    finish_run();
    EXPECT_EQ(completed(5), 1);
    // Challenge 4 counted one and challenge 5 the second; had the mode stayed at 4, the total
    // would still be 1.
    EXPECT_EQ(total(), 2);
}

// Finishing the last challenge is not finishing them all: the line in place of next counts.
TEST_F(ChallengeRun, AfterTheLastChallengeNextIsHiddenAndTheLineSaysHowManyAreCleared) {
    struct before {
        std::vector<int> values;  // Level_Complete_1 to _9 before challenge 10 is finished
        const char* shown;
    };
    const before cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, "1 of 10 cleared"},
        {{1, 1, 0, 1, 0, 0, 0, 0, 0}, "4 of 10 cleared"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, "All cleared!"},
        // Only a 1 counts as cleared, as in the challenge list.
        {{1, 1, 1, 1, 1, 1, 1, 1, 2}, "9 of 10 cleared"},
    };
    for (const before& c : cases) {
        for (int n = 1; n <= 9; ++n)
            h.prefs().set_int("Level_Complete_" + std::to_string(n), c.values[n - 1]);
        play(10);
        finish_run();
        SceneObject& box = done().child(0);
        EXPECT_FALSE(box.child(0).active_self());
        EXPECT_TRUE(box.child(1).active_self());
        ASSERT_TRUE(box.child(2).active_self());
        EXPECT_EQ(box.child(2).component<Label>().text, c.shown);
    }
}

TEST_F(ChallengeRun, HomeFromTheDonePanelLoadsInTheBackground) {
    play(2);
    finish_run();
    h.click(done().child(0).child(1));
    // Unlike home from the game over panel, the click leaves the old scene active, and the switch
    // comes within the next two frames.
    EXPECT_EQ(h.engine().active_scene_name(), "2_pass_all_hoop");
    h.frames(2);
    EXPECT_EQ(h.engine().active_scene_name(), "WingleVrink");
    h.frame();
    EXPECT_TRUE(Wingle_Home_manager::Instance->Challenge_Panel->active_self());
}

// A stand-in normal-run controller would count any score a hoop reported.
TEST_F(ChallengeRun, HoopsInAChallengeNeitherScoreNorMoveAhead) {
    play(1);
    // The hoops tell the challenge's flow, which keeps no score.
    ASSERT_EQ(Run_Flow::Instance.get_or_null(), Challenge_Controller::Instance.get_or_null());

    // The leftmost hoop is searched for by position, so the order in which find_all returns them
    // does not matter.
    Ring_Script* first = nullptr;
    for (Ring_Script* r : h.engine().find_all<Ring_Script>()) {
        if (!first || r->object().world_position().x < first->object().world_position().x)
            first = r;
    }
    ASSERT_TRUE(first);
    const Vec3 hoop_at = first->object().world_position();
    start();
    // Starts 0.6 short of the hoop at its height; at 3.5 a second the ball is there in about 0.17
    // s, before gravity pulls it far down.
    ball().object().set_world_position({hoop_at.x - 0.6f, hoop_at.y, 0});
    ball().Rb->set_velocity({3.5f, 0});
    ASSERT_TRUE(h.run_until([&] { return first->got_point(); }, 1));
    EXPECT_EQ(ball().combo, 2);
    EXPECT_EQ(h.clips_on(2).back(), "point.wav");

    // Keep the ball flying level until it is well past the hoop.
    ASSERT_TRUE(h.run_until(
        [&] {
            // Set again at each check to cancel the fall, or the ball would hit the ground and end
            // the run before it gets 6 past the hoop.
            ball().Rb->set_velocity({3.5f, 0});
            return ball().object().world_position().x > hoop_at.x + 6;
        },
        5));
    EXPECT_TRUE(ball()._Start_Playing);
    // The pass raised the combo, yet no best score is saved, not even a 0.
    EXPECT_FALSE(h.prefs().has_key(keys::best_score));
    EXPECT_EQ(first->object().world_position(), hoop_at);
}

}  // namespace
}  // namespace wingle::testing
