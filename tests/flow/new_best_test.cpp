// A run that beats the best score it started with is celebrated on the result panel, with a
// ribbon and confetti over the panel; a run that only equals it, or stays under it, is not.
#include <gtest/gtest.h>

#include "flow/ui_wingle_controller.h"
#include "platform/render/particle_system.h"
#include "run/player_script.h"
#include "state/saved_keys.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

struct run_case {
    int best_before;
    int score;
    bool celebrated;
};

// The run scene's first flight, scoring `score` as its hoops would, then lost.
UI_Wingle_Controller& lose_a_run(Harness& h, int score) {
    h.load("0_");
    h.frames(2);
    UI_Wingle_Controller& flow = *UI_Wingle_Controller::Instance;
    h.click("Start Button");
    flow.Update_Score(score);
    flow.Game_Over();
    return flow;
}

class NewBest : public ::testing::TestWithParam<run_case> {};

TEST_P(NewBest, OnlyABeatenBestIsCelebrated) {
    const run_case& c = GetParam();
    Harness h;
    keys::best_score.write(h.prefs(), c.best_before);
    UI_Wingle_Controller& flow = lose_a_run(h, c.score);
    h.seconds(1.9);
    EXPECT_FALSE(flow.New_Best->active_in_hierarchy()) << "not before the result panel";
    h.seconds(0.3);
    ASSERT_TRUE(flow.Over_Panel->active_self());
    EXPECT_EQ(flow.New_Best->active_in_hierarchy(), c.celebrated);
    bool confetti = false;
    for (auto* p : h.engine().find_all<ParticleSystem>())
        confetti |= p->object().name == "Confetti Sheet" && p->settings.over_ui;
    EXPECT_EQ(confetti, c.celebrated);
}

INSTANTIATE_TEST_SUITE_P(BestScores, NewBest,
                         ::testing::Values(run_case{0, 5, true}, run_case{4, 5, true},
                                           run_case{5, 5, false}, run_case{9, 5, false},
                                           run_case{0, 0, false}));

TEST(NewBestAfterContinue, ComparesWithTheBestTheFlightStartedWith) {
    Harness h;
    keys::best_score.write(h.prefs(), 3);
    UI_Wingle_Controller& flow = lose_a_run(h, 5);
    h.seconds(2.2);
    ASSERT_TRUE(flow.New_Best->active_in_hierarchy());
    // Continued and lost again without scoring: 5 is no longer new.
    h.click(flow.Over_Panel->child(0).child(2));
    h.click("Start Button");
    flow.Game_Over();
    h.seconds(2.2);
    ASSERT_TRUE(flow.Over_Panel->active_self());
    EXPECT_FALSE(flow.New_Best->active_in_hierarchy());
}

TEST(NewBestConfetti, FallsForItsWholeLifeAndThenGoes) {
    Harness h;
    lose_a_run(h, 5);
    h.seconds(2.2);
    SceneObject* sheet = h.engine().find_by_name("Confetti Sheet");
    ASSERT_TRUE(sheet);
    h.seconds(5);
    ASSERT_EQ(h.engine().find_by_name("Confetti Sheet"), sheet) << "still falling";
    EXPECT_TRUE(sheet->component<ParticleSystem>().alive());
    h.seconds(4);
    EXPECT_EQ(h.engine().find_by_name("Confetti Sheet"), nullptr)
        << "every new best would leave one behind";
}

// A later new best's sheet comes back from the pool that the first one went to: it falls over the
// panel from the top of the screen again, as the first one did, and goes again after its life.
TEST(NewBestConfetti, ASecondNewBestFallsAsTheFirstDid) {
    Harness h;
    UI_Wingle_Controller& flow = lose_a_run(h, 5);
    h.seconds(2.2);
    SceneObject* first = h.engine().find_by_name("Confetti Sheet");
    ASSERT_TRUE(first);
    const size_t falling = first->component<ParticleSystem>().particles().size();
    ASSERT_GT(falling, 0u);
    h.seconds(9);
    ASSERT_EQ(h.engine().find_by_name("Confetti Sheet"), nullptr);

    h.click(flow.Over_Panel->child(0).child(2));
    h.click("Start Button");
    flow.Update_Score(5);
    flow.Game_Over();
    h.seconds(2.2);
    SceneObject* second = h.engine().find_by_name("Confetti Sheet");
    ASSERT_TRUE(second);
    const auto& sheet = second->component<ParticleSystem>();
    EXPECT_TRUE(sheet.settings.over_ui);
    EXPECT_EQ(sheet.particles().size(), falling) << "none left from the last fall";
    EXPECT_NEAR(second->world_position().y, 6, 1e-4);
    for (const Particle& p : sheet.particles()) EXPECT_GT(p.position.y, 5);
    h.seconds(2.5);
    EXPECT_GT(sheet.particles().size(), falling) << "still falling";
    h.seconds(6.5);
    EXPECT_EQ(h.engine().find_by_name("Confetti Sheet"), nullptr);
}

}  // namespace
}  // namespace wingle::testing
