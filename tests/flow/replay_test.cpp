// Replays: a run recorded as its steps' taps and presses plays back to the same end at any frame
// rate; a changed or foreign file shows it; the data folder keeps the last and the best run.
#include "flow/replay_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "autoplay/autoplay.h"
#include "flow/ui_wingle_controller.h"
#include "home/wingle_home_manager.h"
#include "platform/app/identity.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/input/controls.h"
#include "run/player_script.h"
#include "state/challenges.h"
#include "support/harness.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

// The built-in player's run on this seed, until its first flight ends or 12 s have gone.
Replay record(std::uint32_t seed, const std::string& scene = "0_", int mode = 0, int hz = 60) {
    // The frame length, the seed and the scene are set up before anything is recorded, so the
    // whole run belongs to one rate and one random sequence. The result is the session's replay as
    // it stands once the flight has ended.
    Harness h;
    h.frame_seconds = 1.0f / static_cast<float>(hz);
    // Seeded before the load, so that draws made while the scene sets itself up come from the same
    // sequence as those of the flight.
    h.engine().random().seed(seed);
    h.load(scene, mode);
    // The scene must be loaded by now: the session that follows the run is looked up in the engine
    // just below.
    Replay_Session::follow_runs(h.engine(), {});
    Autoplay::join(h.engine());
    auto* session = h.engine().find_first<Replay_Session>();
    // A fatal ASSERT_ needs a function that returns void, so a missing session is reported with
    // EXPECT_ and an empty replay goes back to the caller.
    EXPECT_TRUE(session);
    if (!session) return {};
    // A step count above zero is the sign that the flight has ended. The result of the wait is not
    // checked here: a run still going after 12 s comes back without steps, and the callers that
    // check the count stop there.
    h.run_until([&] { return session->replay().steps > 0; }, 12);
    session->keep_unwritten();
    return session->replay();
}

// What one playback came to. The defaults stand for a playback that reached nothing: not ended, no
// hash, and a score of 0, which also stays when the scene has no run controller.
struct Played {
    bool ended = false;
    std::string hash;
    int score = 0;
};

// Each playback gets a harness of its own, so nothing of the recording's engine carries over:
// scene, mode, taps and presses come from the replay alone, and hz may differ from the rate it was
// recorded at.
Played play(const Replay& r, int hz) {
    Harness h;
    h.frame_seconds = 1.0f / static_cast<float>(hz);
    h.load(r.scene, r.mode);
    auto& session = Replay_Session::play(h.engine(), r, false);
    Played p;
    // The time limit allows 0.02 s for each recorded step and 2 s on top: a replay of 500 steps
    // gets 12 s. A playback that hangs is then reported as not ended instead of blocking the test.
    p.ended = h.run_until([&] { return session.ended(); }, r.steps * 0.02 + 2);
    // Kept as the result when no log line below gives a hash. At 20 Hz a frame lasts 0.05 s, which
    // is more than two steps of 0.02 s, so the state at a frame's end can lie past the replay's
    // last step.
    p.hash = Replay_Session::state_hash(h.engine());
    if (auto* flow = UI_Wingle_Controller::Instance.get_or_null()) p.score = flow->score();
    // Read at the end of the frame the playback ended in; the log line holds the exact end.
    for (const std::string& line : h.log_lines()) {
        // The loop does not stop at the first match, so with several such lines the last one
        // counts.
        const auto at = line.find("Replay ended: ");
        if (at == std::string::npos) continue;
        // The line reads like "Replay ended: score 0, 90 steps, hash ... (as recorded)". Adding 5
        // skips the word "hash" and its space, and the 16 characters after it are the hash without
        // the verdict in brackets.
        p.hash = line.substr(line.find("hash ") + 5, 16);
    }
    return p;
}

// Each seed is recorded once at 60 Hz and played at the same rate and at 144 Hz, where nearly
// three frames go by for each step of 0.02 s. The hash compares the whole end state, the score
// gives a readable hint when they differ.
TEST(Replay, TwentyRunsOfTheBuiltInPlayerPlayBackToTheSameEndAt60And144Hz) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const Replay r = record(seed);
        // These two checks are fatal because a replay without steps or taps would let the
        // comparisons below pass without proving anything.
        ASSERT_GT(r.steps, 0) << "seed " << seed;
        ASSERT_FALSE(r.taps.empty()) << "seed " << seed;
        for (int hz : {60, 144}) {
            const Played p = play(r, hz);
            ASSERT_TRUE(p.ended) << "seed " << seed << " at " << hz << " Hz";
            EXPECT_EQ(p.hash, r.hash) << "seed " << seed << " at " << hz << " Hz";
            EXPECT_EQ(p.score, r.score) << "seed " << seed << " at " << hz << " Hz";
        }
    }
}

// A player who taps now and then, loses, presses continue and start and flies again: game overs,
// the panel's buttons and a continue's new start, recorded at 30 frames a second.
Replay record_clumsy(std::uint32_t seed) {
    // Each pass of the loop does at most one thing, then lets a frame go by: it presses start if
    // that button is up, else continue if the result panel is up, else it may tap. The loop ends a
    // few frames after the third start, or after 40 s of engine time, so the third flight is not
    // flown to its end.
    Harness h;
    h.frame_seconds = 1.0f / 30;
    h.engine().random().seed(seed);
    h.load("0_");
    Replay_Session::follow_runs(h.engine(), {});
    auto* session = h.engine().find_first<Replay_Session>();
    auto& flow = *UI_Wingle_Controller::Instance;
    // The taps are drawn from a generator of their own. Drawing them from the engine's would move
    // its sequence on during the recording, and a playback, which makes no such draws, would then
    // see other random numbers.
    Random taps;
    taps.seed(seed);
    int flights = 0;
    h.frames(3);
    while (flights < 3 && h.engine().time().now() < 40) {
        if (flow.Start_Button->active_in_hierarchy()) {
            h.click(flow.Start_Button.get());
            ++flights;
            h.frames(2);
        } else if (flow.Over_Panel->active_in_hierarchy() &&
                   h.engine().ui().alpha_of(*flow.Over_Panel) >= 0.999f) {
            // The result panel's continue button. It is pressed once the panel has faded in fully,
            // and the start button then shows up again for the next pass.
            h.click(flow.Over_Panel->child(0).child(2));
            h.frames(2);
        } else if (taps.range(0, 1) < 0.12f) {
            h.tap();
        }
        h.frame();
    }
    // As in the other recorders here, keep_unwritten comes first and the replay is copied after
    // it; the order matters when the run is still going, as it is here.
    session->keep_unwritten();
    return session->replay();
}

// The recording ran at 30 frames a second, so both playbacks differ from it: one has longer
// frames, the other shorter ones. Fewer than three presses would mean that no game over was
// passed, and the case would prove nothing new.
TEST(Replay, RunsWithGameOversAndContinuesPlayBackTheSameAt20And144Hz) {
    for (std::uint32_t seed : {11u, 12u, 13u}) {
        const Replay r = record_clumsy(seed);
        ASSERT_GE(r.presses.size(), 3u) << "seed " << seed << ": start, continue, start";
        for (int hz : {20, 144}) {
            const Played p = play(r, hz);
            ASSERT_TRUE(p.ended) << "seed " << seed << " at " << hz << " Hz";
            EXPECT_EQ(p.hash, r.hash) << "seed " << seed << " at " << hz << " Hz";
            EXPECT_EQ(p.score, r.score) << "seed " << seed << " at " << hz << " Hz";
        }
    }
}

// Hoops that swing and turn move in the physics steps: where they stand at a step is the same at
// any frame rate.
TEST(Replay, ChallengesOfSwingingHoopsPlayBackTheSameAt20And144Hz) {
    for (int n : {4, 9}) {
        // The challenge's number is also the play mode that its scene is loaded with.
        const Replay r = record(5, challenge(n)->scene, n, 30);
        // More than 100 steps are over 2 s of flight, time enough for the hoops to have moved
        // before the states are compared.
        ASSERT_GT(r.steps, 100) << "challenge " << n;
        for (int hz : {20, 144}) {
            const Played p = play(r, hz);
            ASSERT_TRUE(p.ended) << "challenge " << n << " at " << hz << " Hz";
            EXPECT_EQ(p.hash, r.hash) << "challenge " << n << " at " << hz << " Hz";
        }
    }
}

// A run left at its result panel: the ball stops two seconds after the end, in a physics step.
TEST(Replay, ARunLeftAtItsResultPanelPlaysBackTheSameAt20And144Hz) {
    Harness h;
    h.frame_seconds = 1.0f / 30;
    h.load("0_");
    Replay_Session::follow_runs(h.engine(), {});
    auto& session = *h.engine().find_first<Replay_Session>();
    auto& flow = *UI_Wingle_Controller::Instance;
    h.frames(3);
    h.click(flow.Start_Button.get());
    // Three waits in a row: for the end of the flight, for the result panel about two seconds
    // later, and then one second more. The ball's stop is well past by the time the replay is
    // taken, so the compared state includes it.
    ASSERT_TRUE(h.run_until([&] { return session.replay().steps > 0; }, 10));
    ASSERT_TRUE(h.run_until([&] { return flow.Over_Panel->active_in_hierarchy(); }, 5));
    h.seconds(1);
    session.keep_unwritten();
    const Replay r = session.replay();
    for (int hz : {20, 144}) EXPECT_EQ(play(r, hz).hash, r.hash) << hz << " Hz";
}

TEST(Replay, ThroughTheFileAtTwentyFramesASecond) {
    const Replay r = record(7);
    std::string problem;
    // The version passed in must equal the one in the file, so the running game's own is used, as
    // when it loads a replay.
    const auto back = Replay::parse(r.to_json(), identity().version, problem);
    ASSERT_TRUE(back) << problem;
    // Comparing the taps themselves shows a tap lost in the file directly, and not just as a
    // different hash.
    EXPECT_EQ(back->taps, r.taps);
    EXPECT_EQ(play(*back, 20).hash, r.hash);
}

TEST(Replay, OneTapMoreOrLessEndsElsewhere) {
    const Replay r = record(3);
    // With three taps or more, the edits at index 1 have a recorded tap on either side of them.
    ASSERT_GT(r.taps.size(), 2u);
    Replay fewer = r;
    fewer.taps.erase(fewer.taps.begin() + 1);
    Replay more = r;
    // The added tap goes on the step after the first one, or after the second if that step is
    // taken: taps at 10, 25 and 40 gain 11, while taps at 10, 11 and 40 gain 12.
    more.taps.insert(more.taps.begin() + 1,
                     r.taps[0] + 1 == r.taps[1] ? r.taps[1] + 1 : r.taps[0] + 1);
    // In the second case the new tap was inserted ahead of the one before it, as 10, 12, 11, 40;
    // sorting restores the rising order that a replay's taps must have.
    std::sort(more.taps.begin(), more.taps.end());
    for (const Replay* edited : {&fewer, &more}) {
        const Played p = play(*edited, 60);
        // The edited copies keep the recorded step count, so they still play to an end. What shows
        // the change is the hash of the state there.
        EXPECT_TRUE(p.ended);
        EXPECT_NE(p.hash, r.hash);
    }
}

TEST(Replay, AFileOfAnotherVersionOrNoReplayIsRefusedWithItsLine) {
    Replay r;
    r.version = "0.9";
    r.scene = "0_";
    r.steps = 10;
    r.taps = {3};
    std::string problem;
    EXPECT_FALSE(Replay::parse(r.to_json(), "1.0", problem));
    EXPECT_EQ(problem, "it was recorded by version 0.9 of the game, this is 1.0");
    // A text that must be refused and the exact words that the refusal must give.
    struct bad {
        std::string text, problem;
    } cases[] = {
        {"{\"replay\": 1, \"version\"", "it is not JSON"},
        {"[1, 2]", "it is not JSON"},
        {"{\"replay\": 1, \"version\": \"0.9\"}",
         "it is not a replay (a field is missing or of the wrong kind)"},
        {"{\"replay\": 2}", "it is a replay of another format (2)"},
    };
    for (const bad& c : cases) {
        // Emptied for each case, so that the words left by the case before cannot pass for this
        // one's.
        problem.clear();
        EXPECT_FALSE(Replay::parse(c.text, "0.9", problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
    // With the version now matching, the parser gets as far as the taps: one at step 12 lies
    // outside a run of 10 steps.
    r.version = "0.9";
    r.taps = {12};
    EXPECT_FALSE(Replay::parse(r.to_json(), "0.9", problem));
    EXPECT_EQ(problem, "its taps are not in order within its 10 steps");

    // The game itself says it in one line naming the file, and plays nothing.
    temp_dir dir;
    const std::string file = dir.path + "/broken.replay.json";
    std::ofstream(file) << "{\"replay\": 1,";
    // Runs the real program in a process of its own, with its data in a subfolder apart from the
    // broken file. Comparing the whole of its error output also proves that nothing else was
    // printed there.
    const auto run =
        run_game_binary({"--headless", "--replay", file, "--data-dir", dir.path + "/d"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "wingle: cannot play the replay " + file + ": it is not JSON\n");
}

// A file that cannot be opened reads as an empty string, which the callers treat like any other
// text that is no replay.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns -1 when there is no readable replay at the path, a value no run's score takes here, so
// the tests use it to say that the file was not kept.
int score_in(const std::string& path) {
    std::string problem;
    const auto r = Replay::parse(read_file(path), identity().version, problem);
    return r ? r->score : -1;
}

TEST(Replay, TheBestRunIsKeptOnlyWhenTheBestScoreRises) {
    temp_dir dir;
    Harness h;
    h.engine().device().app().data_dir = dir.path;
    // Set before the load, so the run starts against a best of 5. Update_Score adds to the score:
    // 3 stays below the best, 4 more make 7 and beat it, and the last 1 makes 8 and beats it
    // again.
    h.prefs().set_int("wingle_Best_Score", 5);
    h.load("0_");
    Replay_Session::follow_runs(h.engine(), {});
    auto& session = *h.engine().find_first<Replay_Session>();
    auto& flow = *UI_Wingle_Controller::Instance;
    h.frames(3);
    const std::string last = dir.path + "/last-run.replay.json",
                      best = dir.path + "/best-run.replay.json";
    flow.Update_Score(3);
    session.write();
    EXPECT_EQ(score_in(last), 3);
    EXPECT_EQ(score_in(best), -1) << "3 is below the best of 5";
    flow.Update_Score(4);
    h.frame();
    session.write();
    EXPECT_EQ(score_in(best), 7);
    // With the file gone, a second writing of the same best would bring it back and be seen. The
    // last run is written each time, whether or not the best rose.
    std::remove(best.c_str());
    h.frame();
    session.write();
    EXPECT_EQ(score_in(last), 7);
    EXPECT_EQ(score_in(best), -1) << "the best did not rise again";
    flow.Update_Score(1);
    session.write();
    EXPECT_EQ(score_in(best), 8);
}

// A played-back run shows its score but keeps nothing: a file from another player's game must
// not raise this one's best score or clear a challenge here.
TEST(Replay, APlaybackRaisesNoBestScoreAndClearsNoChallenge) {
    const Replay r = record(4);
    ASSERT_GT(r.score, 0);
    {
        Harness h;
        h.load(r.scene, r.mode);
        auto& session = Replay_Session::play(h.engine(), r, false);
        ASSERT_TRUE(h.run_until([&] { return session.ended(); }, r.steps * 0.02 + 2));
        EXPECT_EQ(UI_Wingle_Controller::Instance->score(), r.score);
        EXPECT_EQ(h.prefs().get_int("wingle_Best_Score", 0), 0);

        // Once the playback is gone, a run of one's own counts again.
        h.load("0_");
        h.frames(2);
        UI_Wingle_Controller::Instance->Update_Score(2);
        EXPECT_EQ(h.prefs().get_int("wingle_Best_Score", 0), 2);
    }
    Harness h;
    const int n = 4;
    h.load(challenge(n)->scene, n);
    Replay long_one;
    long_one.scene = challenge(n)->scene;
    long_one.mode = n;
    long_one.steps = 100000;
    Replay_Session::play(h.engine(), long_one, false);
    h.frame();
    h.click("Start Button");
    Player_Script& ball = *Player_Script::Instance;
    ASSERT_TRUE(ball._Start_Playing);
    const float finish_x = h.engine().find_with_tag("challenge_done")->world_position().x;
    ball.object().set_world_position({finish_x - 0.1f, 0, 0});
    ASSERT_TRUE(h.run_until([&] { return !ball._Start_Playing; }, 1)) << "crossed the finish";
    h.seconds(1);
    EXPECT_EQ(h.prefs().get_int("Level_Complete_4", 0), 0);
    EXPECT_EQ(h.prefs().get_int("Total_Level_Complete_", 0), 0);
}

// Watching: the home screen's button beside the best score plays the best run back under a
// "replay" badge, and a tap goes home again; the result panel plays the run just lost.
struct Watching : ::testing::Test {
    // Declared before the harness and so destroyed after it: the data folder is still there while
    // the engine shuts down.
    temp_dir dir;
    Harness h;
    void SetUp() override {
        h.engine().device().app().data_dir = dir.path;
        // These tests move between scenes, so the session is set up again after each load and not
        // just once.
        h.engine().on_scene_loaded(
            [this](const std::string&) { Replay_Session::follow_runs(h.engine(), {}); });
    }
    bool badge_shown() {
        SceneObject* badge = find_by_path(h.engine(), "Canvas/Replay Badge");
        return badge && badge->active_in_hierarchy();
    }
    // Looked up on each call, because a scene change leaves an earlier pointer behind. It is null
    // when the scene has no session, which is why the waits test it first.
    Replay_Session* session() { return h.engine().find_first<Replay_Session>(); }
    SceneObject& watch_best() { return Wingle_Home_manager::Instance->Watch_Best.get(); }
};

TEST_F(Watching, TheHomeButtonPlaysTheBestRunAndATapGoesHome) {
    h.load("WingleVrink");
    h.frames(2);
    EXPECT_FALSE(watch_best().active_self()) << "no best run kept yet";

    // The home scene loaded above found no file and hid its button. It is loaded again once the
    // best run is saved, so that the button can appear.
    Replay best = record(4);
    ASSERT_TRUE(best.save(dir.path + "/best-run.replay.json"));
    h.load("WingleVrink");
    h.frames(2);
    ASSERT_TRUE(watch_best().active_self());
    h.click(watch_best());
    ASSERT_TRUE(h.run_until([&] { return h.engine().active_scene_name() == "0_"; }, 2));
    h.frame();
    ASSERT_TRUE(session() && session()->playing_back());
    EXPECT_TRUE(badge_shown());
    h.seconds(3);
    // Nothing in this test pressed start: the playback did, from the recorded press.
    EXPECT_TRUE(Player_Script::Instance->_Start_Playing) << "the run's own start was pressed";
    h.tap();
    ASSERT_TRUE(h.run_until([&] { return h.engine().active_scene_name() == "WingleVrink"; }, 2));

    // And Escape, as on a keyboard.
    h.frames(2);
    h.click(watch_best());
    ASSERT_TRUE(h.run_until([&] { return session() && session()->playing_back(); }, 2));
    h.seconds(1);
    h.engine().controls().press(command::back);
    ASSERT_TRUE(h.run_until([&] { return h.engine().active_scene_name() == "WingleVrink"; }, 2));
}

TEST_F(Watching, TheResultPanelPlaysTheRunJustLostToItsEnd) {
    h.load("0_");
    auto& flow = *UI_Wingle_Controller::Instance;
    h.frames(3);
    h.click(flow.Start_Button.get());
    // No taps: the ball falls onto the spikes.
    ASSERT_TRUE(h.run_until([&] { return session()->replay().steps > 0; }, 10));
    // A copy, taken while this scene's session still exists; watching loads the run anew and
    // brings a different session.
    const Replay lost = session()->replay();
    EXPECT_FALSE(badge_shown());
    ASSERT_TRUE(h.run_until([&] { return flow.Over_Panel->active_in_hierarchy(); }, 5));
    h.seconds(1);
    // The result panel's button for watching the run just lost.
    h.click(flow.Over_Panel->child(5));
    ASSERT_TRUE(h.run_until([&] { return session() && session()->playing_back(); }, 2));
    EXPECT_TRUE(badge_shown());
    ASSERT_TRUE(h.run_until([&] { return session()->ended(); }, lost.steps * 0.02 + 2));
    // The log must give the same step count and hash as the copy taken at the end of the flight,
    // and the game's own verdict that they agree. The score is 0 because the ball fell without a
    // tap.
    EXPECT_TRUE(h.logged("Replay ended: score 0, " + std::to_string(lost.steps) + " steps, hash " +
                         lost.hash + " (as recorded)"));
    // The end stays a moment, and then the way goes home.
    ASSERT_TRUE(h.run_until([&] { return h.engine().active_scene_name() == "WingleVrink"; }, 4));
}

// A tap ends the watching wherever it lands, on the pause button too, and a pause may hold time
// and sound as it comes: the home screen it goes to moves and sounds all the same.
TEST_F(Watching, AWatchEndedWhilePausedLeavesTheHomeScreenRunning) {
    ASSERT_TRUE(record(4).save(dir.path + "/best-run.replay.json"));
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"the pause button", [&] { h.click("Pause Button"); }},
        {"the run's home button", [&] { h.click("Run Home Button"); }},
        {"the background, then a tap",
         [&] {
             h.engine().report_app_change(app_change::background);
             h.engine().report_app_change(app_change::foreground);
             h.frame();
             h.tap();
         }},
    };
    for (const auto& [how, end] : ends) {
        h.load("WingleVrink");
        h.frames(2);
        h.click(watch_best());
        ASSERT_TRUE(h.run_until([&] { return session() && session()->playing_back(); }, 2));
        h.seconds(1);
        end();
        ASSERT_TRUE(h.run_until([&] { return h.engine().active_scene_name() == "WingleVrink"; }, 2))
            << how;
        h.frames(2);
        EXPECT_EQ(h.engine().time().time_scale, 1) << how;
        EXPECT_FALSE(h.audio().paused) << how;
    }
}

}  // namespace
}  // namespace wingle::testing
