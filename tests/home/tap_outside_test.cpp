// A tap on the dimmed backdrop around a popup closes it, as its close button does, and so does the
// back key (Escape, a phone's back); a tap on the popup's own frame does not.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "home_fixture.h"
#include "platform/input/controls.h"

namespace wingle::testing {
namespace {

// Opens each of the home scene's popups by the clicks a player would make, then closes it by a
// backdrop tap or the back key and checks that the panel under it is still shown. The table from
// popups() gives the clicks and names, open() loads the scene and walks one row, and both tests
// loop over the table. The click count, read once the popup is open, shows that a close went the
// way of the close button.
class TapOutside : public HomeScene {
  protected:
    Rect rect(const std::string& name) { return h.engine().ui().rect_of(h.find(name)); }
    // The backdrop halfway between the frame's lower left corner and the screen's.
    Vec2 outside(const std::string& frame) {
        const Rect r = rect(frame);
        // A frame with its corner at (400, 200) gives (200, 100). The point is outside the frame
        // only while that corner is not the screen's own.
        return {r.x / 2, r.y / 2};
    }
    Vec2 on_frame_edge(const std::string& frame) {
        const Rect r = rect(frame);
        return {r.x + 30, r.y + r.h / 2};
    }
    SceneObject& locked_ball() { return selection().Balls_Panel->child(0).child(0).child(4); }

    struct popup {
        // Run in order: a popup that lies over another needs the lower one opened first.
        std::vector<std::function<void()>> open;
        const char* panel;
        const char* frame;
        const char* under;  // still shown afterwards
    };
    std::vector<popup> popups() {
        // The table is built before the first load(), so locked_ball() is looked up inside its
        // step, when the scene exists. The steps capture the fixture and must not outlive it.
        return {
            {{[&] { h.click("Challenges"); }}, "Challenge_Panel", "Challenge Frame", "Home_Panel"},
            {{[&] { h.click("Challenges"); }, [&] { h.click("3"); }},
             "Suggestion_Panel",
             "Suggestion Frame",
             "Challenge_Panel"},
            {{[&] { h.click("Skins"); }}, "Selection_Panel", "Selection Frame", "Home_Panel"},
            {{[&] { h.click("Skins"); }, [&] { h.click(locked_ball()); }},
             "Suggestion2_Panel",
             "Unlock Frame",
             "Selection_Panel"},
            {{[&] { h.click("More Games"); }}, "GameStore_Panel", "Store Frame", "Home_Panel"},
        };
    }
    SceneObject& open(const popup& p) {
        load();
        for (const auto& step : p.open) {
            step();
            // The wait follows the last step too, so the popup has had half a second before the
            // test acts on it.
            h.seconds(0.5);
        }
        return h.find(p.panel);
    }
};

TEST_F(TapOutside, ClosesEachPopupAndLeavesWhatIsUnderIt) {
    for (const popup& p : popups()) {
        SCOPED_TRACE(p.panel);
        SceneObject& panel = open(p);
        const int clicks_before = clicks();
        h.tap(on_frame_edge(p.frame));
        EXPECT_TRUE(panel.active_self()) << "a tap on the frame keeps it open";
        EXPECT_EQ(clicks(), clicks_before);
        h.tap(outside(p.frame));
        EXPECT_FALSE(panel.active_self());
        EXPECT_EQ(clicks(), clicks_before + 1) << "closed with the close button's click";
        EXPECT_TRUE(h.find(p.under).active_in_hierarchy());
    }
}

TEST_F(TapOutside, TheBackKeyClosesTheTopmostPopupOnly) {
    for (const popup& p : popups()) {
        SCOPED_TRACE(p.panel);
        SceneObject& panel = open(p);
        const int clicks_before = clicks();
        // With Suggestion_Panel over Challenge_Panel, one press must add one click and leave the
        // lower panel open.
        h.engine().controls().press(command::back);
        h.frame();
        EXPECT_FALSE(panel.active_self());
        EXPECT_EQ(clicks(), clicks_before + 1) << "closed with the close button's click";
        EXPECT_TRUE(h.find(p.under).active_in_hierarchy()) << "what lies under it stays";
    }
}

}  // namespace
}  // namespace wingle::testing
