// The challenge list: completion marks, the details popup, starting a challenge and coming back
// to the list where it was left.
#include "home/home_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "state/challenges.h"
#include "state/global_value.h"
#include "state/saved_keys.h"

namespace wingle::testing {
namespace {

// Opens the list from the home screen and reads the popup, the marks and the viewport by their
// place among the children, so a change in the order of the scene's objects must be followed here.
// Rows count from 0 while challenges and play modes count from 1: row 7 is challenge 8.
class ChallengeList : public HomeScene {
  protected:
    // Saved before a test loads the home scene, so the scene finds the key set from the start.
    void SetUp() override { h.prefs().set_int(keys::first_launch, 1); }
    void open() {
        load();
        h.click("Challenges");
    }
    SceneObject& popup_frame() { return home().Suggestion_Panel->child(0); }
    std::string heading() { return popup_frame().child(0).component<Label>().text; }
    std::string title() { return popup_frame().child(1).component<Label>().text; }
    Button& start_button() { return popup_frame().child(3).component<Button>(); }
    SceneObject& viewport() { return home().Challenge_Panel->child(2).child(0); }
    // Gathers the indexes of the rows whose completion mark is showing, counted from 0: a finished
    // challenge 4 appears as 3.
    std::vector<int> marked() {
        std::vector<int> out;
        for (int i = 0; i < 10; ++i) {
            if (row(i).child(1).active_self()) out.push_back(i);
        }
        return out;
    }
    // Scrolls until the row is in the viewport, by dragging the list as a player would.
    void bring_into_view(int i) {
        // The viewport stays put while the rows move, so it is measured once and the row anew on
        // each try.
        const Rect view = h.engine().ui().rect_of(viewport());
        for (int tries = 0; tries < 10; ++tries) {
            const Rect r = h.engine().ui().rect_of(row(i));
            if (r.y >= view.y && r.y + r.h <= view.y + view.h) return;
            // With y pointing up, a row whose lower edge is under the viewport's needs the list
            // dragged up, and otherwise down. Each try moves by 250, and the row must fit in
            // completely before the helper returns.
            drag(view.center(), r.y < view.y ? 250.0f : -250.0f);
        }
        // FAIL leaves this helper but not the test that called it, which goes on with the failure
        // noted.
        FAIL() << "row " << i << " never came into view";
    }
};

TEST_F(ChallengeList, RowsAreNamedByNumberAndTheListIsTallerThanItsViewport) {
    open();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(row(i).name, std::to_string(i + 1));
    // A margin of 500 units makes sure that there is a real distance to scroll, which the tests of
    // the saved position rely on.
    EXPECT_GT(h.engine().ui().rect_of(home().challenge_content()).h,
              h.engine().ui().rect_of(viewport()).h + 500);
    EXPECT_EQ(viewport().component<ScrollView>().content.get_or_null(),
              &home().challenge_content());
}

TEST_F(ChallengeList, OpensWithAClickOverTheMenuAndMarksOnlyWhatIsExactlyDone) {
    h.prefs().set_int(keys::level_complete(4), 1);
    // A stored 2 is not the value for done, so challenge 6 stays unmarked and row 3, challenge 4,
    // is the one result.
    h.prefs().set_int(keys::level_complete(6), 2);
    open();
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(home().Challenge_Panel->active_self());
    EXPECT_FALSE(home().Home_Panel->active_self());
    EXPECT_FALSE(home().Ball->active_self());
    EXPECT_EQ(marked(), std::vector<int>{3});
}

TEST_F(ChallengeList, NothingFinishedMarksNothingAndEveryRowOpensItsPopup) {
    open();
    EXPECT_TRUE(marked().empty());
    for (int i = 0; i < 10; ++i) {
        bring_into_view(i);
        h.click(row(i));
        ASSERT_TRUE(home().Suggestion_Panel->active_self()) << "row " << i;
        EXPECT_EQ(heading(), "Challenge " + std::to_string(i + 1));
        EXPECT_EQ(title(), challenges[static_cast<size_t>(i)].title);
        // Opening the popup already sets the play mode, before the start button is pressed.
        EXPECT_EQ(Global_Value::Play_mode, i + 1);
        h.click("Suggestion Close");
        EXPECT_FALSE(home().Suggestion_Panel->active_self());
        EXPECT_TRUE(home().Challenge_Panel->active_self()) << "closing the popup keeps the list";
        EXPECT_FALSE(home().Home_Panel->active_self());
    }
}

TEST_F(ChallengeList, ThePopupsOfTwoThenNineLeaveOnlyNinesStart) {
    open();
    h.click(row(1));
    EXPECT_EQ(title(), "Long path, Pass all hoops!");
    h.click("Suggestion Close");
    bring_into_view(8);
    h.click(row(8));
    EXPECT_EQ(heading(), "Challenge 9");
    EXPECT_EQ(title(), "Swing rings");
    // The popup is shared by all rows. Had challenge 2's handler stayed on the start button, one
    // press would start both challenges.
    EXPECT_EQ(start_button().code_listener_count(), 1u);

    const int before = clicks();
    h.click(popup_frame().child(3));
    EXPECT_EQ(clicks(), before + 1) << "the click is heard at the tap";
    // The start waits a moment after the press: the home scene is still there at 0.45 s, and the
    // challenge has replaced it by 0.65 s.
    h.seconds(0.45);
    EXPECT_EQ(h.engine().active_scene_name(), "WingleVrink");
    h.seconds(0.2);
    EXPECT_EQ(h.engine().active_scene_name(), "9_swing_ring");
    EXPECT_EQ(Global_Value::Play_mode, 9);
}

TEST_F(ChallengeList, ReturningFromAChallengeReopensTheListWhereItWasWithoutAClick) {
    open();
    bring_into_view(7);
    const float at = scroll();
    // A position well away from the top, so that a list reopened at 0 could not pass for one put
    // back in its place.
    ASSERT_GT(at, 100);
    h.click(row(7));
    h.click(popup_frame().child(3));
    h.seconds(0.6);
    ASSERT_EQ(h.engine().active_scene_name(), "8_sleepy_ring");
    EXPECT_FLOAT_EQ(Global_Value::content_Po_Y, at);
    EXPECT_EQ(Global_Value::Play_mode, 8);

    // The challenge's home button loads the home scene with the mode still set.
    h.prefs().set_int(keys::level_complete(8), 1);
    // Clears the sounds heard so far, so that the count of clicks further down covers the return
    // alone.
    h.audio().events.clear();
    h.engine().load_scene("WingleVrink");
    h.frames(2);
    ASSERT_EQ(h.engine().active_scene_name(), "WingleVrink");
    EXPECT_TRUE(home().Challenge_Panel->active_self());
    EXPECT_FALSE(home().Home_Panel->active_self());
    EXPECT_FALSE(home().Ball->active_self());
    EXPECT_FLOAT_EQ(scroll(), at);
    EXPECT_EQ(marked(), std::vector<int>{7});
    EXPECT_EQ(clicks(), 0);
    // The mode and the position are used up by the return. That is why the list, closed and opened
    // by hand below, starts at the top again.
    EXPECT_EQ(Global_Value::Play_mode, 0);
    EXPECT_EQ(Global_Value::content_Po_Y, 0);

    // A later opening by hand starts at the top.
    h.click("Challenge Close");
    EXPECT_TRUE(home().Home_Panel->active_self());
    h.click("Challenges");
    EXPECT_EQ(scroll(), 0);
}

TEST_F(ChallengeList, BackFromChallengeThreeTheListIsOpenAtOnce) {
    // Loads the home scene with play mode 3 already set, the state in which a challenge leaves it.
    load(3);
    EXPECT_TRUE(home().Challenge_Panel->active_self());
    EXPECT_FALSE(home().Home_Panel->active_self());
    EXPECT_FALSE(home().Ball->active_self());
    EXPECT_EQ(Global_Value::Play_mode, 0);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(ChallengeList, ScrollingWhileTheStartWaitsIsWhatGetsSaved) {
    open();
    h.click(row(0));
    h.click(popup_frame().child(3));
    // The start has been pressed but its wait is still running. Closing the popup does not call it
    // off, and the list can be scrolled meanwhile.
    h.click("Suggestion Close");
    h.engine().pointer().move(h.engine().ui().rect_of(viewport()).center());
    h.engine().pointer().wheel(-3);  // three steps down
    h.frame();
    const float at = scroll();
    EXPECT_GT(at, 0);
    h.seconds(0.6);
    EXPECT_EQ(h.engine().active_scene_name(), "1_pass_all_hoop");
    // The position is therefore saved when the scene changes and not at the press, when the list
    // was still at the top.
    EXPECT_FLOAT_EQ(Global_Value::content_Po_Y, at);
}

TEST_F(ChallengeList, ANormalRunAfterAPopupIsStillANormalRun) {
    open();
    h.click(row(2));
    h.click("Suggestion Close");
    h.click("Challenge Close");
    EXPECT_EQ(Global_Value::Play_mode, 3) << "closing leaves the mode to the next opening";
    h.click("Play");
    h.seconds(0.3);
    EXPECT_EQ(h.engine().active_scene_name(), "0_");
    // The mode goes from 3, left by the popup, to 0 when the run is started from the menu;
    // otherwise the run would count as challenge 3.
    EXPECT_EQ(Global_Value::Play_mode, 0);
}

TEST_F(ChallengeList, ReopeningAfterAPopupIsSilent) {
    open();
    h.click(row(1));
    h.click("Suggestion Close");
    h.click("Challenge Close");
    // Counted after the closing clicks. Mode 2 is still set at this point, so the opening is taken
    // for a return from a challenge: it makes no sound and sets the mode back to 0.
    const int before = clicks();
    h.click("Challenges");
    EXPECT_EQ(clicks(), before) << "the mode of the popup still stands when the list opens";
    EXPECT_EQ(Global_Value::Play_mode, 0);
}

TEST_F(ChallengeList, AnUnnamedSelectionEndsThePopupAfterShowingIt) {
    open();
    h.click(row(1));
    h.click("Suggestion Close");
    // Challenge_Mode goes by the name of the selected object, and rows are named by their numbers.
    // This name is no number, so the handler breaks off, which guard reports as false; the popup
    // is up by then, with the heading and mode of challenge 2 unchanged.
    h.engine().ui().set_selected(&h.find("Challenge Close"));
    EXPECT_FALSE(h.engine().guard("Challenge_Mode", [&] { home().Challenge_Mode(); }));
    EXPECT_TRUE(home().Suggestion_Panel->active_self());
    EXPECT_EQ(heading(), "Challenge 2");
    EXPECT_EQ(Global_Value::Play_mode, 2);
}

}  // namespace
}  // namespace wingle::testing
