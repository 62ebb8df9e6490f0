// The built-in player: it presses the run's buttons as a player's finger would and flies through
// the hoops by looking at what is on screen.
#include "autoplay/autoplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "flow/challenge_controller.h"
#include "flow/ui_wingle_controller.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/ui_system.h"
#include "run/player_script.h"
#include "run/ring_script.h"
#include "run/ring_updown_movement.h"
#include "run/rotate_z.h"
#include "state/challenges.h"
#include "state/global_value.h"
#include "support/harness.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

// Checks the built-in player from outside and from inside. One test runs the game as its own
// process and reads the result from the preferences and log files left in the data directory. The
// others drive the engine in this process through a Harness: they load a scene, join the player to
// the engine, then advance game time until a condition holds. Next and retry load a scene anew, so
// tests that go through them also join the player from a scene-loaded callback.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The command that soak tests run: a normal run of two minutes with the built-in player.
TEST(AutoplayGame, PassesThirtyHoopsBeforeItsFirstGameOver) {
    temp_dir data;
    const auto r = run_game_binary({"--headless", "--fast", "--autoplay", "--scene", "0_", "--seed",
                                    "1", "--quit-after", "120", "--data-dir", data.path},
                                   600);
    ASSERT_EQ(r.status, 0) << r.err;
    // Kept in a named string because the match holds iterators into it, and best[1] is read after
    // the search.
    const std::string prefs = read_file(data.path + "/prefs.json");
    std::smatch best;
    ASSERT_TRUE(std::regex_search(prefs, best, std::regex("\"wingle_Best_Score\": *(\\d+)")))
        << prefs;
    EXPECT_GE(std::stoi(best[1]), 30);
    // The player notes each flight it ends; no note means it never lost at all.
    const std::string log = read_file(data.path + "/log.txt");
    std::smatch first;
    // The search stops at the earliest note, so later flights are not judged. A first note of 12
    // hoops fails even if the best score reached 30.
    if (std::regex_search(log, first, std::regex("flight ended after (\\d+) hoops"))) {
        EXPECT_GE(std::stoi(first[1]), 30) << "hoops passed before the first game over";
    }
}

struct NormalAutoplay : ::testing::Test {
    Harness h;
    Autoplay* player = nullptr;
    void SetUp() override {
        h.load("0_");
        // Joined once only: the count of three clicks after a game over relies on this same player
        // staying through continue and the second start.
        player = &Autoplay::join(h.engine());
    }
    Player_Script& ball() { return *Player_Script::Instance; }
    UI_Wingle_Controller& flow() { return *UI_Wingle_Controller::Instance; }
};

TEST_F(NormalAutoplay, PressesStartLikeAPlayerAndFliesThroughHoops) {
    // Instance is tested first because ball() dereferences it.
    ASSERT_TRUE(h.run_until([&] { return Player_Script::Instance && ball()._Start_Playing; }, 2));
    EXPECT_EQ(player->clicks(), 1);
    EXPECT_FALSE(flow().Start_Button->active_self());
    // Through the pointer: the UI saw the press on the start button.
    EXPECT_EQ(h.engine().ui().selected(), &flow().Start_Button.get());

    ASSERT_TRUE(h.run_until([&] { return flow().score() >= 20; }, 30));
    EXPECT_TRUE(ball()._Start_Playing);
    EXPECT_GT(player->taps(), 10);
}

TEST_F(NormalAutoplay, AfterAGameOverItContinuesAndStartsAgain) {
    ASSERT_TRUE(h.run_until([&] { return Player_Script::Instance && ball()._Start_Playing; }, 2));
    h.seconds(0.5);
    flow().Game_Over();
    // At 2.2 seconds the panel must be up and not yet pressed; the player then has two more
    // seconds to close it.
    h.seconds(2.2);
    EXPECT_TRUE(flow().Over_Panel->active_self()) << "it waits for the panel";
    ASSERT_TRUE(h.run_until([&] { return !flow().Over_Panel->active_self(); }, 2));
    ASSERT_TRUE(h.run_until([&] { return ball()._Start_Playing; }, 2));
    EXPECT_EQ(player->clicks(), 3) << "start, continue, start";
    // It noted the flight's end, the line whole.
    const std::regex note("Autoplay: the flight ended after \\d+ hoops");
    int notes = 0;
    // regex_match needs the whole line to fit, so a note with extra text before or after it adds
    // 0.
    for (const std::string& line : h.log_lines()) notes += std::regex_match(line, note);
    EXPECT_EQ(notes, 1);
}

TEST_F(NormalAutoplay, NeverTapsOnTheHomeButton) {
    ASSERT_TRUE(h.run_until([&] { return Player_Script::Instance && ball()._Start_Playing; }, 2));
    h.seconds(10);
    EXPECT_EQ(h.engine().active_scene_name(), "0_");
}

struct ChallengeAutoplayButtons : ::testing::Test {
    Harness h;
    void play(int n) {
        h.load(challenge(n)->scene, n);
        Autoplay::join(h.engine());
        // Registered after the first load, so that scene needs the explicit join above; each later
        // load gets its player here.
        h.engine().on_scene_loaded([this](const std::string&) { Autoplay::join(h.engine()); });
        ASSERT_TRUE(h.run_until(
            [&] { return Player_Script::Instance && Player_Script::Instance->_Start_Playing; }, 2));
    }
    Challenge_Controller& flow() { return *Challenge_Controller::Instance; }
};

TEST_F(ChallengeAutoplayButtons, AfterTheDonePanelItPressesNext) {
    play(4);
    // Ended by hand, since a real finish also leaves this flag false by the time the panel shows.
    Player_Script::Instance->_Start_Playing = false;
    flow().Challenge_Done();
    ASSERT_TRUE(
        h.run_until([&] { return h.engine().active_scene_name() == challenge(5)->scene; }, 3));
    EXPECT_EQ(Global_Value::Play_mode, 5);
}

TEST_F(ChallengeAutoplayButtons, AfterAGameOverItPressesRetry) {
    play(2);
    // A retry loads a scene of the same name, so a changed controller address is what shows the
    // reload. The old pointer is only compared, never followed.
    Challenge_Controller* first = &flow();
    flow().Game_Over();
    ASSERT_TRUE(
        h.run_until([&] { return Challenge_Controller::Instance.get_or_null() != first; }, 4));
    EXPECT_EQ(h.engine().active_scene_name(), challenge(2)->scene);
    ASSERT_TRUE(h.run_until(
        [&] { return Player_Script::Instance && Player_Script::Instance->_Start_Playing; }, 2))
        << "and flies the course again";
}

TEST_F(ChallengeAutoplayButtons, AfterTheLastChallengeItStops) {
    play(10);
    Player_Script::Instance->_Start_Playing = false;
    flow().Challenge_Done();
    // As long as the player is given to get from challenge 4 to challenge 5, so a press on next
    // would have shown by now.
    h.seconds(3);
    EXPECT_EQ(h.engine().active_scene_name(), challenge(10)->scene);
}

// A browser that draws 20 or 30 frames a second runs two or three physics steps in each, and a
// tap lands only at the first step after a frame: it plans only jumps that a tap can land on.
class AutoplayFrameRate : public ::testing::TestWithParam<int> {
  protected:
    // The parameter is frames per second: 20 gives frames of 0.05 seconds, 144 gives about 0.007.
    void SetUp() override { h.frame_seconds = 1.0f / static_cast<float>(GetParam()); }
    Harness h;
};

TEST_P(AutoplayFrameRate, FinishesTheFirstChallenge) {
    h.load(challenge(1)->scene, 1);
    Autoplay::join(h.engine());
    h.engine().on_scene_loaded([this](const std::string&) { Autoplay::join(h.engine()); });
    ASSERT_TRUE(h.run_until([&] { return h.prefs().get_int("Level_Complete_1", 0) == 1; }, 120))
        << GetParam() << " Hz";
    // A retry would build the scene a second time and make this 2.
    EXPECT_EQ(h.engine().scenes_built(), 1) << "finished without a retry";
}

TEST_P(AutoplayFrameRate, ScoresThirtyInANormalRunWithoutAGameOver) {
    h.load("0_");
    Autoplay::join(h.engine());
    ASSERT_TRUE(h.run_until(
        [&] {
            auto* flow = UI_Wingle_Controller::Instance.get_or_null();
            return flow && flow->score() >= 30;
        },
        90))
        << GetParam() << " Hz";
    // The score alone would not prove it, because the player carries on after a game over.
    EXPECT_FALSE(h.logged("Autoplay: the flight ended after")) << "no game over on the way";
}

// The suffix gives each rate a readable test name, such as 20Hz; these names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rates, AutoplayFrameRate, ::testing::Values(20, 30, 60, 144),
                         [](const auto& p) { return std::to_string(p.param) + "Hz"; });

// Hoops that rise and fall and turn as they do: it still reaches the finish line.
TEST(AutoplayFlight, FinishesACourseOfSwingingAndTurningHoops) {
    Harness h;
    h.load(challenge(1)->scene, 1);
    h.frame();
    int n = 0;
    for (Ring_Script* hoop : h.engine().find_all<Ring_Script>()) {
        SceneObject& o = hoop->object();
        // Hoops that already move or turn stay as they are and are not counted in n.
        if (o.find_component<Ring_updown_Movement>() || o.find_component<Rotate_Z>()) continue;
        // The mix repeats every six hoops: 0 turns and has Up and Down, 1 is left still, 2 turns
        // with Up alone, 3 has Up and Down, 4 only turns, 5 has Up alone.
        if (n % 2 == 0) o.add<Rotate_Z>();
        if (n % 3 != 1) {
            auto& mover = o.add<Ring_updown_Movement>();
            mover.Up = true;
            mover.Down = n % 3 == 0;
        }
        ++n;
    }
    // At least five changed hoops, so the mixes numbered 0 to 4 all occur.
    ASSERT_GT(n, 4);
    // Joined once the hoops are changed, and with no callback for later scenes: a reload would
    // bring back the course without these additions.
    Autoplay::join(h.engine());
    ASSERT_TRUE(h.run_until([&] { return h.prefs().get_int("Level_Complete_1", 0) == 1; }, 120));
    // Reaching the finish line ends a flight too, so here the note is expected.
    EXPECT_TRUE(h.logged("Autoplay: the flight ended after"));
}

}  // namespace
}  // namespace wingle::testing
