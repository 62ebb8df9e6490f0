// A run pauses on its button, Escape, the back key, a gamepad's start and whenever the app goes
// into the background; it goes on only when the player asks, after a 3-2-1, and the run's home
// button asks before it throws a run away.
#include "flow/pause_menu.h"

#include <gtest/gtest.h>

#include "platform/input/controls.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "run/player_script.h"
#include "state/challenges.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Drives the pause menu through clicks, key commands and app changes, and checks what stops and
// what comes back. A pause holds game time, sound and the ball together; resuming in flight goes
// through a countdown, while before the start it is immediate. Tests that visit several scenes
// build a new harness for each, and the others share the fixture's. Flying tests call
// start_flying() first, because the countdown depends on a run in progress.
struct Pause : ::testing::Test {
    Harness h;
    void start_flying(const std::string& scene = normal_scene, int mode = 0) {
        h.load(scene, mode);
        h.frame();
        h.click("Start Button");
        h.seconds(0.5);
        ASSERT_TRUE(ball()._Start_Playing);
    }
    Player_Script& ball() { return *Player_Script::Instance; }
    Pause_Menu& menu() { return *Pause_Menu::Instance; }
    Vec2 ball_at() { return ball().object().world_position().xy(); }
    // An object that does not exist and one hidden by itself or a parent both count as not
    // showing.
    bool showing(const std::string& name) {
        SceneObject* o = h.engine().find_by_name(name);
        return o && o->active_in_hierarchy();
    }
    std::string countdown() { return h.find("Countdown").component<Label>().text; }
    void press(command c) {
        // The command only takes effect when a frame runs, so each press is followed by one.
        h.engine().controls().press(c);
        h.frame();
    }
};

TEST_F(Pause, LosingFocusShowsThePanelAndHoldsTimeSoundAndTheBall) {
    start_flying();
    h.engine().report_app_change(app_change::background);
    EXPECT_TRUE(showing("Pause_Panel"));
    EXPECT_TRUE(h.audio().paused);
    const Vec2 at = ball_at();
    // Game time is compared exactly below: 120 frames must not add even a fraction to it.
    const double game_time = h.engine().time().now();
    // Coming back does not resume: only the player does.
    h.engine().report_app_change(app_change::foreground);
    h.frames(120);
    EXPECT_TRUE(showing("Pause_Panel"));
    EXPECT_TRUE(h.audio().paused) << "the pause holds the sound the backend let go";
    EXPECT_EQ(ball_at().x, at.x);
    EXPECT_EQ(ball_at().y, at.y);
    EXPECT_EQ(h.engine().time().now(), game_time);
    // A tap on the panel is no jump once the flight goes on.
    h.tap({300, 300});
    EXPECT_FALSE(ball().tap_waiting());
}

TEST_F(Pause, ResumeCountsThreeTwoOneBeforeTheBallMoves) {
    start_flying();
    // A scale other than 1 shows that resuming restores the earlier value and does not simply set
    // 1.
    h.engine().time().time_scale = 0.5f;
    h.click("Pause Button");
    ASSERT_TRUE(menu().paused());
    h.click("Resume");
    EXPECT_FALSE(showing("Pause_Panel"));
    const Vec2 at = ball_at();
    std::vector<std::string> seen;
    // Three seconds of frames at 60 a second, less the one the click took.
    for (int i = 0; i < 178; ++i) {
        // Notes the text only when it changes, so 178 frames shrink to the sequence of numbers
        // shown.
        if (seen.empty() || seen.back() != countdown()) seen.push_back(countdown());
        h.tap({300, 300});  // taps during the count are no jumps
        ASSERT_EQ(ball_at().x, at.x) << "frame " << i;
        ASSERT_EQ(ball_at().y, at.y) << "frame " << i;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_TRUE(h.audio().paused);
    // With the click's frame and the 178 above this makes 182 frames, just past the 180 of three
    // seconds.
    h.frames(3);
    EXPECT_FALSE(showing("Countdown"));
    EXPECT_FALSE(h.audio().paused);
    EXPECT_EQ(h.engine().time().time_scale, 0.5f) << "the time scale of before the pause";
    // Six frames at half speed are about 0.05 s of game time, enough for the ball to have moved
    // on.
    h.frames(6);
    EXPECT_GT(ball_at().x, at.x);
    EXPECT_TRUE(ball()._Start_Playing);
}

TEST_F(Pause, EscapeTheBackKeyAndStartOpenItOnEveryRunScreen) {
    struct screen {
        std::string scene;
        int mode;
    };
    std::vector<screen> screens{{normal_scene, 0}};
    // The normal run has mode 0 and each challenge its own number; the retry check below relies on
    // that.
    for (const auto& c : challenges) screens.push_back({c.scene, c.number});
    for (const screen& s : screens) {
        Harness fresh;
        fresh.load(s.scene, s.mode);
        fresh.frame();
        SceneObject& button = fresh.find("Pause Button");
        const Rect r = fresh.engine().ui().rect_of(button);
        const Vec2 canvas = fresh.engine().ui().canvas_size();
        EXPECT_GT(r.y, canvas.y / 2) << s.scene << ": in the top half, away from the thumbs";
        // The score is looked up by name and may be absent, in which case there is nothing to
        // overlap.
        if (SceneObject* score = fresh.engine().find_by_name("Score")) {
            const Rect sr = fresh.engine().ui().rect_of(*score);
            // Only the horizontal extents are compared: the button must lie wholly to the right or
            // wholly to the left of the score.
            EXPECT_TRUE(r.x > sr.x + sr.w || r.x + r.w < sr.x) << s.scene << ": over the score";
        }
        for (command c : {command::back, command::pause}) {
            fresh.engine().controls().press(c);
            fresh.frame();
            EXPECT_TRUE(Pause_Menu::Instance->paused()) << s.scene;
            EXPECT_FALSE(button.active_self()) << s.scene;
            // The same key resumes: nothing flies yet, so at once.
            fresh.engine().controls().press(c);
            fresh.frame();
            EXPECT_FALSE(Pause_Menu::Instance->paused()) << s.scene;
            EXPECT_EQ(fresh.engine().time().time_scale, 1) << s.scene;
        }
        const bool challenge = s.mode != 0;
        fresh.click("Pause Button");
        // The null check comes first, so find() runs only when a Retry exists; the grandparent's
        // name then tells the pause panel's button from one on another panel.
        EXPECT_EQ(fresh.engine().find_by_name("Retry") != nullptr &&
                      fresh.find("Retry").parent()->parent()->name == "Pause_Panel",
                  challenge)
            << s.scene << ": retry is for challenges";
    }
}

TEST_F(Pause, TheRunsHomeButtonAsksFirst) {
    start_flying();
    h.click("Run Home Button");
    EXPECT_TRUE(showing("Leave_Panel"));
    EXPECT_EQ(h.find("Leave_Panel").child(0).find_child_or_null("Title")->component<Label>().text,
              "Leave this run?");
    h.frames(60);
    EXPECT_EQ(h.engine().active_scene_name(), normal_scene);
    // No: the run goes on after the count.
    h.click("No");
    EXPECT_FALSE(showing("Leave_Panel"));
    EXPECT_TRUE(menu().counting_down());
    // 200 frames are about 3.3 s, which outlasts the three-second count.
    h.frames(200);
    EXPECT_TRUE(ball()._Start_Playing);
    // Yes: home, with game time running again.
    h.click("Run Home Button");
    h.click("Yes");
    h.frames(20);
    EXPECT_EQ(h.engine().active_scene_name(), home_scene);
    // Pausing stopped game time, so leaving has to start it again or home would stand still.
    EXPECT_EQ(h.engine().time().time_scale, 1);
    EXPECT_FALSE(h.audio().paused);
}

TEST_F(Pause, AChallengesPanelRetriesAndGoesHome) {
    const struct {
        const char* button;
        const char* lands_in;
    } cases[] = {{"Retry", "4_pass_mad_hoop"}, {"Home", home_scene}};
    for (const auto& c : cases) {
        Harness fresh;
        fresh.load("4_pass_mad_hoop", 4);
        fresh.frame();
        fresh.click("Start Button");
        fresh.seconds(0.3);
        fresh.click("Pause Button");
        // Searched for inside the pause panel, so a button of the same name elsewhere in the scene
        // is not clicked by mistake.
        SceneObject* b = fresh.find("Pause_Panel").child(0).find_child_or_null(c.button);
        ASSERT_TRUE(b) << c.button;
        fresh.click(*b);
        fresh.frames(20);
        EXPECT_EQ(fresh.engine().active_scene_name(), c.lands_in);
        EXPECT_EQ(fresh.engine().time().time_scale, 1);
        // Wrapped in std::string so that the characters are compared and not two pointers.
        if (c.lands_in != std::string(home_scene)) {
            EXPECT_FALSE(Player_Script::Instance->_Start_Playing) << "a fresh start";
        }
    }
}

TEST_F(Pause, NothingPausesWhileAResultPanelShows) {
    start_flying();
    // Ends the run by handing the ball a ground contact directly, with no need to wait for a fall.
    ball().on_collision_enter({{}, "gameover", {}});
    // Long enough for the result panel, which appears about two seconds after the run ends.
    h.seconds(2.5);
    ASSERT_TRUE(showing("Over_Panel"));
    EXPECT_FALSE(showing("Pause Button"));
    press(command::back);
    // Both ways in are tried, the back key and the app going into the background; neither may
    // pause over a result.
    h.engine().report_app_change(app_change::background);
    EXPECT_FALSE(menu().paused());
    EXPECT_FALSE(showing("Pause_Panel"));
}

}  // namespace
}  // namespace wingle::testing
