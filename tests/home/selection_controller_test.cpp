// The skin selection: what unlocks what, choosing, the unlock-hint panel, and the tabs.
#include "home/selection_controller.h"

#include <set>

#include "home/home_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/skins.h"
#include "state/saved_keys.h"

namespace wingle::testing {
namespace {

// Saves scores, finished challenges or locks, loads the home scene, and compares the three skin
// grids with the saved keys. The load turns conditions that hold into stored unlocks and draws the
// lock overlays and choice markers. Taps then follow one of two paths: an unlocked item is saved
// and marked at once, while a locked one opens a hint panel whose button can unlock and choose it.
// The helpers reach items by child position, so they depend on how the grid and item templates are
// laid out.
class SkinSelection : public HomeScene {
  protected:
    void SetUp() override { h.prefs().set_int(keys::first_launch, 1); }
    void open() {
        load();
        h.click("Skins");
        // Long enough for the panel's fade to reach full strength before a test taps anything.
        h.seconds(0.4);
    }
    // The items sit two levels below the panel, in the same way for all three grids.
    SceneObject& item(const Ref<SceneObject>& grid, int i) {
        return grid->child(0).child(0).child(static_cast<size_t>(i));
    }
    SceneObject& hoop(int i) { return item(selection().Rings_Panel, i); }
    SceneObject& ball(int i) { return item(selection().Balls_Panel, i); }
    SceneObject& wing(int i) { return item(selection().Wings_Panel, i); }
    // Gathers every item whose first child, the choice marker, is active. Returning a list lets a
    // test catch two markers or none as well as a wrong one.
    std::vector<int> marked(const Ref<SceneObject>& grid) {
        std::vector<int> out;
        SceneObject& items = grid->child(0).child(0);
        for (size_t i = 0; i < items.child_count(); ++i) {
            if (items.child(i).child(0).active_self()) out.push_back(int(i));
        }
        return out;
    }
    std::set<int> unlocked(Saved_Switch (*lock_key)(int), int count) {
        std::set<int> out;
        for (int i = 0; i < count; ++i) {
            // Only a stored 1 counts as unlocked; an absent key reads as 0.
            if (key(lock_key(i)) == 1) out.insert(i);
        }
        return out;
    }
    SceneObject& hint_panel() { return *selection().Suggestion2_Panel; }
    std::string hint() { return hint_panel().child(0).child(0).component<Label>().text; }
};

// The keys saved before the load, and the exact sets of hoops and balls expected to be unlocked
// after it.
struct UnlockCase {
    const char* name;
    std::vector<std::pair<std::string, int>> saved;
    std::set<int> hoops;
    std::set<int> balls;
};

class UnlockTable : public SkinSelection, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTable, UnlocksExactlyTheRowsWhoseConditionHolds) {
    // Saved before the load, because the conditions are worked out during it. The panel need not
    // be opened for that.
    for (const auto& [k, v] : GetParam().saved) h.prefs().set_int(k, v);
    load();
    EXPECT_EQ(unlocked(keys::ring_lock, 11), GetParam().hoops);
    EXPECT_EQ(unlocked(keys::player_lock, 10), GetParam().balls);
    for (int i = 0; i < 11; ++i) {
        // The overlay must be the exact opposite of the stored unlock. It is child 3 on a hoop but
        // child 2 on a ball, which lacks one of the hoop's parts.
        EXPECT_EQ(hoop(i).child(3).active_self(), GetParam().hoops.count(i) == 0) << "hoop " << i;
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ball(i).child(2).active_self(), GetParam().balls.count(i) == 0) << "ball " << i;
    }
}

// Pairs such as 99 and 100 fix a limit from both sides. A best score of 150 opens hoop 2, due at
// 100, and ball 2, due at 150. Even 1000 leaves hoops 4, 6 and 8, which need 3, 5 and 10 cleared
// challenges, and hoops 9 and 10, which need their own challenge flag at exactly 1. The last case
// shows that a stored unlock outlives its condition.
INSTANTIATE_TEST_SUITE_P(
    Conditions, UnlockTable,
    ::testing::Values(
        UnlockCase{"fresh", {}, {0, 1}, {0, 1}},
        UnlockCase{"best_99", {{keys::best_score, 99}}, {0, 1}, {0, 1}},
        UnlockCase{"best_100", {{keys::best_score, 100}}, {0, 1, 2}, {0, 1}},
        UnlockCase{"best_150", {{keys::best_score, 150}}, {0, 1, 2}, {0, 1, 2}},
        UnlockCase{"best_1000",
                   {{keys::best_score, 1000}},
                   {0, 1, 2, 3, 5, 7},
                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        UnlockCase{"cleared_3", {{keys::total_level_complete, 3}}, {0, 1, 4}, {0, 1}},
        UnlockCase{"cleared_5", {{keys::total_level_complete, 5}}, {0, 1, 4, 6}, {0, 1}},
        UnlockCase{"cleared_10", {{keys::total_level_complete, 10}}, {0, 1, 4, 6, 8}, {0, 1}},
        UnlockCase{"challenge_9_alone", {{keys::level_complete(9), 1}}, {0, 1, 9}, {0, 1}},
        UnlockCase{"challenge_9_not_one", {{keys::level_complete(9), 2}}, {0, 1}, {0, 1}},
        UnlockCase{"challenge_10", {{keys::level_complete(10), 1}}, {0, 1, 10}, {0, 1}},
        UnlockCase{"unlocked_before_stays", {{keys::ring_lock(7), 1}}, {0, 1, 7}, {0, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SkinSelection, AFreshInstallMarksItemZeroOfEachGridAndLocksNoWing) {
    load();
    EXPECT_EQ(marked(selection().Rings_Panel), std::vector<int>{0});
    EXPECT_EQ(marked(selection().Balls_Panel), std::vector<int>{0});
    EXPECT_EQ(marked(selection().Wings_Panel), std::vector<int>{0});
    EXPECT_EQ(selection().Wings_Panel->child(0).child(0).child_count(),
              static_cast<size_t>(skins::wing_count));
    // Wings have no lock to check, so this checks that their names match their order.
    for (int i = 0; i < skins::wing_count; ++i) EXPECT_EQ(wing(i).name, std::to_string(i));
}

TEST_F(SkinSelection, ChoosingAnUnlockedBallSavesItAndRedressesTheHomeBallAtOnce) {
    // Exactly the score ball 2 needs, so the tap takes the unlocked path.
    h.prefs().set_int(keys::best_score, 150);
    open();
    h.click(ball(2));
    EXPECT_EQ(key(keys::ball_skin), 2);
    EXPECT_EQ(marked(selection().Balls_Panel), std::vector<int>{2});
    EXPECT_EQ(marked(selection().Rings_Panel), std::vector<int>{0});
    // Read while the selection is still open, so the ball is dressed on the tap and not on
    // closing.
    EXPECT_EQ(ball_sprite().file, "ball_2.svg");
    EXPECT_FALSE(hint_panel().active_self());
}

TEST_F(SkinSelection, AnyWingIsChosenAtOnceOnBothWings) {
    open();
    // The balls are the grid shown first, so another grid's tab has to be tapped before its items.
    h.click("Wing_btn");
    h.click(wing(6));
    EXPECT_EQ(key(keys::wing_skin), 6);
    EXPECT_EQ(marked(selection().Wings_Panel), std::vector<int>{6});
    EXPECT_EQ(wing_sprite(1).file, "wing_6.svg");
    EXPECT_EQ(wing_sprite(2).file, "wing_6.svg");
}

TEST_F(SkinSelection, ALockedHoopShowsItsHintAndMovesNothing) {
    open();
    h.click("Ring_btn");
    const int before = clicks();
    h.click(hoop(8));
    ASSERT_TRUE(hint_panel().active_self());
    EXPECT_EQ(hint(), "Clear total 10 challenges");
    EXPECT_EQ(key(keys::ring_skin), 0);
    EXPECT_EQ(marked(selection().Rings_Panel), std::vector<int>{0});
    EXPECT_EQ(selection().Item, "ring");
    // The controller keeps the kind and index of the item the hint is about, here hoop 8.
    EXPECT_EQ(selection().Index, 8);
    EXPECT_EQ(clicks(), before + 2) << "the item's click, then the hint panel's own";
}

// No score is saved, so ball 9 is locked and its condition is not met. The button unlocks it all
// the same.
TEST_F(SkinSelection, TheUnlockButtonUnlocksChoosesRedressesAndCloses) {
    open();
    h.click(ball(9));
    ASSERT_TRUE(hint_panel().active_self());
    EXPECT_EQ(hint(), "Get 1000 best score");
    h.click("Unlock Button");
    EXPECT_EQ(key(keys::player_lock(9)), 1);
    EXPECT_EQ(key(keys::ball_skin), 9);
    EXPECT_EQ(marked(selection().Balls_Panel), std::vector<int>{9});
    EXPECT_FALSE(ball(9).child(2).active_self());
    EXPECT_EQ(ball_sprite().file, "ball_9.svg");
    EXPECT_FALSE(hint_panel().active_self());
    EXPECT_TRUE(home().Selection_Panel->active_self());

    // It stays unlocked on the next visit, without a best score.
    load();
    // The second load finds the condition still unmet and must not lock the ball again.
    EXPECT_EQ(key(keys::player_lock(9)), 1);
    EXPECT_FALSE(ball(9).child(2).active_self());
    EXPECT_EQ(ball_sprite().file, "ball_9.svg");
}

TEST_F(SkinSelection, TheUnlockButtonOfAHoopChoosesTheHoop) {
    open();
    h.click("Ring_btn");
    h.click(hoop(4));
    h.click("Unlock Button");
    EXPECT_EQ(key(keys::ring_lock(4)), 1);
    EXPECT_EQ(key(keys::ring_skin), 4);
    // Index 4 exists in both grids, so unlocking by index alone could hit the ball. Both ball keys
    // must stay at 0.
    EXPECT_EQ(key(keys::player_lock(4)), 0);
    EXPECT_EQ(key(keys::ball_skin), 0);
    EXPECT_EQ(marked(selection().Rings_Panel), std::vector<int>{4});
    EXPECT_FALSE(hoop(4).child(3).active_self());
}

TEST_F(SkinSelection, TheCloseControlDismissesTheHintWithoutUnlocking) {
    open();
    h.click(ball(5));
    ASSERT_TRUE(hint_panel().active_self());
    // Taken with the hint already open, so the comparison covers just what closing it does.
    const auto before = progress();
    h.click("Unlock Close");
    EXPECT_FALSE(hint_panel().active_self());
    EXPECT_TRUE(home().Selection_Panel->active_self()) << "back to the grids, not the menu";
    EXPECT_EQ(progress(), before);
    EXPECT_TRUE(ball(5).child(2).active_self());
}

TEST_F(SkinSelection, SwitchingTabsChangesNoKeyOnlyWhatShows) {
    h.prefs().set_int(keys::best_score, 250);
    h.prefs().set_int(keys::ring_skin, 3);
    open();
    // The keys, markers and one lock are noted before any tab is tapped, then compared after all
    // three, so the test needs no expected values of its own.
    const auto before = progress();
    const auto hoop_marks = marked(selection().Rings_Panel);
    const auto ball_locks = ball(4).child(2).active_self();
    struct Tab {
        const char* name;
        Ref<SceneObject> grid;
    };
    // Starts with the hoops and ends with the balls, because the balls show first; this way each
    // tap really changes the grid.
    for (const Tab& t :
         {Tab{"Ring_btn", selection().Rings_Panel}, Tab{"Wing_btn", selection().Wings_Panel},
          Tab{"Ball_btn", selection().Balls_Panel}}) {
        h.click(t.name);
        for (auto* g :
             {&selection().Rings_Panel, &selection().Balls_Panel, &selection().Wings_Panel}) {
            EXPECT_EQ((*g)->active_self(), *g == t.grid) << t.name;
        }
        for (auto* b : {&selection().Ring_btn, &selection().Ball_btn, &selection().Wing_btn}) {
            const float alpha = (*b)->component<Image>().color.a;
            // The open tab's button is opaque and the other two are faded to 0.2.
            EXPECT_FLOAT_EQ(alpha, (*b)->name == t.name ? 1.0f : 0.2f) << t.name;
        }
    }
    EXPECT_EQ(progress(), before);
    EXPECT_EQ(marked(selection().Rings_Panel), hoop_marks);
    EXPECT_EQ(ball(4).child(2).active_self(), ball_locks);
}

TEST_F(SkinSelection, EachTabClickRunsItsHandlerOnce) {
    open();
    const int before = clicks();
    h.click("Ring_btn");
    // Each run of the handler makes one click sound, so a handler bound twice would add 2.
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(selection().Ring_btn->component<Button>().code_listener_count(), 1u);
    // Binding again replaces what code bound before.
    selection().Open_Panel();
    // Binding that added instead of replacing would leave 2 listeners here, and each tap would
    // then run the handler twice.
    EXPECT_EQ(selection().Ring_btn->component<Button>().code_listener_count(), 1u);
}

TEST_F(SkinSelection, AChoiceBeyondTheGridDrawsTheLocksButNoMarkers) {
    // The hoops run from 0 to 10, so 11 is the first index without an item.
    h.prefs().set_int(keys::ring_skin, 11);
    load();
    EXPECT_TRUE(marked(selection().Rings_Panel).empty());
    // The ball choice is valid, yet its marker is missing too: the bad hoop index ends the marking
    // before the balls are reached. The locks are drawn earlier and so still show.
    EXPECT_TRUE(marked(selection().Balls_Panel).empty());
    EXPECT_TRUE(hoop(2).child(3).active_self());
    EXPECT_TRUE(ball(2).child(2).active_self());
}

}  // namespace
}  // namespace wingle::testing
