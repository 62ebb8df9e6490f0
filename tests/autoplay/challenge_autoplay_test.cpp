// Every course can be finished: the built-in player flies each of the ten to its finish line, as
// `wingle --autoplay --challenge N` does, and the finish is recorded once.
#include <gtest/gtest.h>

#include "autoplay/autoplay.h"
#include "flow/challenge_controller.h"
#include "platform/prefs/prefs_store.h"
#include "state/challenges.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

class ChallengeAutoplay : public ::testing::TestWithParam<int> {
  protected:
    // Plays challenge n with the built-in player, which also joins every scene a retry loads,
    // until the done panel shows or the game time runs out.
    bool fly_to_the_end(int n, double max_seconds) {
        h.load(challenge(n)->scene, n);
        Autoplay::join(h.engine());
        h.engine().on_scene_loaded([this](const std::string&) { Autoplay::join(h.engine()); });
        return h.run_until(
            [&] {
                auto* flow = Challenge_Controller::Instance.get_or_null();
                return flow && flow->Challenge_Done_Panel->active_self();
            },
            max_seconds);
    }
    int key(const std::string& name) { return h.prefs().get_int(name, 0); }

    Harness h;
};

// The player's tries must fit in the three minutes that `--quit-after 180` gives it.
constexpr double game_seconds_allowed = 170;

TEST_P(ChallengeAutoplay, TheBuiltInPlayerFinishesTheCourseAndItCounts) {
    const int n = GetParam();
    ASSERT_TRUE(fly_to_the_end(n, game_seconds_allowed))
        << challenge(n)->scene << " was not finished";
    EXPECT_EQ(h.engine().active_scene_name(), challenge(n)->scene);
    EXPECT_EQ(key("Level_Complete_" + std::to_string(n)), 1);
    EXPECT_EQ(key("Total_Level_Complete_"), 1);
}

// As after this challenge's first finish and another challenge's: finishing it again changes
// neither key. (Its own flight, so each one fits the tests' time limit on a slow build.)
TEST_P(ChallengeAutoplay, FinishingItAgainCountsNothingMore) {
    const int n = GetParam();
    const int other = n == 1 ? 2 : 1;
    h.prefs().set_int("Level_Complete_" + std::to_string(n), 1);
    h.prefs().set_int("Level_Complete_" + std::to_string(other), 1);
    h.prefs().set_int("Total_Level_Complete_", 2);
    ASSERT_TRUE(fly_to_the_end(n, game_seconds_allowed))
        << challenge(n)->scene << " was not finished";
    EXPECT_EQ(key("Level_Complete_" + std::to_string(n)), 1);
    EXPECT_EQ(key("Total_Level_Complete_"), 2);
    // The finish was heard, so the keys stayed put on a real finish.
    EXPECT_EQ(h.clips_on(1).back(), "level_complete.wav");
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, ChallengeAutoplay, ::testing::Range(1, 11),
                         [](const auto& p) { return std::to_string(p.param); });

}  // namespace
}  // namespace wingle::testing
