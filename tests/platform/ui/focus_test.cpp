// Keys and gamepads move a focus between the buttons a press could reach and press the focused
// one; with nothing focused, confirm taps the play field as Space does.
#include <gtest/gtest.h>

#include "platform/input/controls.h"
#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

struct Focus : ::testing::Test {
    // The order of these members matters: the engine reference comes from the harness, and the
    // canvas from the engine.
    Harness h{Harness::bare};
    Engine& e = h.engine();
    SceneObject& canvas = e.create("canvas");
    std::vector<std::string> clicked;
    void SetUp() override { canvas.add<Canvas>(); }
    // Makes a 160 x 160 button placed from its parent's middle, which writes its name to `clicked`
    // when pressed. The handler keeps the `name` pointer, not a copy, so callers pass string
    // literals.
    SceneObject& button(SceneObject& parent, const char* name, Vec2 pos) {
        SceneObject& o = e.create(name, &parent);
        o.add<UiRect>().fixed({0.5f, 0.5f}, pos, {160, 160});
        o.add<Button>().bind([this, name] { clicked.push_back(name); });
        return o;
    }
    // The command is acted on during a frame, so one is run before a test looks at the result.
    void press(command c) {
        e.controls().press(c);
        h.frame();
    }
    std::string focused() const {
        SceneObject* f = e.ui().focused();
        return f ? f->name : "";
    }
};

TEST_F(Focus, ArrowsGoToTheNearestButtonThatWayAndConfirmPressesIt) {
    //        up
    // left middle right   far-right
    //       down
    button(canvas, "left", {-300, 0});
    button(canvas, "middle", {0, 20});
    button(canvas, "right", {300, 0});
    button(canvas, "far right", {600, 0});
    button(canvas, "up", {40, 300});
    button(canvas, "down", {0, -300});
    // Each step starts from where the last one ended, so the order matters. From "right" at x =
    // 300, left reaches "middle", 300 away, and not "left", 600 away. "up" and "middle" stand
    // slightly out of line, so a button need not be exactly in the direction pressed.
    const struct {
        command key;
        const char* lands_on;
    } steps[] = {
        {command::right, "middle"},  // the first press shows the focus nearest the middle
        {command::right, "right"},     {command::right, "far right"},
        {command::right, "far right"},  // nothing further: it stays
        {command::left, "right"},      {command::left, "middle"},
        {command::up, "up"},           {command::down, "middle"},
        {command::down, "down"},
    };
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_EQ(focused(), s.lands_on);
    }
    press(command::confirm);
    EXPECT_EQ(clicked, std::vector<std::string>{"down"});
    EXPECT_EQ(focused(), "down");
}

TEST_F(Focus, ButtonsUnderAPanelOrHiddenAreSkippedAndAPointerTakesOver) {
    button(canvas, "under", {-300, 0});
    SceneObject& hidden = button(canvas, "hidden", {300, 0});
    hidden.set_active(false);
    SceneObject& panel = e.create("panel", &canvas);
    // Covers x from -500 to -100 and y from -200 to 200, so all of "under", which spans -380 to
    // -220 across, lies beneath it. The panel's own button is at (-300, 100).
    panel.add<UiRect>().fixed({0.5f, 0.5f}, {-300, 0}, {400, 400});
    panel.add<Image>().blocks_pointer = true;
    button(panel, "on the panel", {0, 100});
    press(command::left);
    EXPECT_EQ(focused(), "on the panel");
    press(command::down);
    press(command::right);
    EXPECT_EQ(focused(), "on the panel") << "nothing else is in reach";
    // A press of the mouse or a finger hides the focus.
    e.pointer().press({1800, 1000});
    e.pointer().release({1800, 1000});
    h.frame();
    EXPECT_EQ(focused(), "");
    // A focused button that goes away is no longer acted on.
    press(command::up);
    ASSERT_EQ(focused(), "on the panel");
    // No frame runs before the check, so focused() itself has to notice that the button's panel
    // was switched off.
    panel.set_active(false);
    EXPECT_EQ(focused(), "");
}

TEST_F(Focus, ConfirmWithNothingFocusedTapsThePlayFieldOrElseShowsTheFocus) {
    button(canvas, "only", {0, 300});
    struct Watch : Component {
        int downs = 0;
        // Adds one for each frame in which the pointer went down, so a tap held over two frames
        // counts once.
        void update() override { downs += engine().pointer().went_down(); }
    };
    Watch& watch = e.create("watch").add<Watch>();
    press(command::confirm);
    EXPECT_EQ(watch.downs, 1) << "a tap within the same frame";
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(focused(), "");
    // A panel over the whole screen leaves no play field: confirm shows the focus instead.
    SceneObject& cover = e.create("cover", &canvas);
    // Covers "only" as well, which leaves the cover's own button as the one the focus can reach.
    cover.add<UiRect>().stretch(0);
    cover.add<Image>().blocks_pointer = true;
    button(cover, "on the cover", {0, -200});
    press(command::confirm);
    EXPECT_EQ(watch.downs, 1);
    EXPECT_EQ(focused(), "on the cover");
    // The first confirm just showed the focus; this second one presses the button.
    press(command::confirm);
    EXPECT_EQ(clicked, std::vector<std::string>{"on the cover"});
}

TEST_F(Focus, BackPressesTheTopmostCloseButtonAndIsTakenOnlyThen) {
    struct Watch : Component {
        int backs = 0;
        void update() override { backs += engine().controls().went_down(command::back); }
    };
    Watch& watch = e.create("watch").add<Watch>();
    press(command::back);
    EXPECT_EQ(watch.backs, 1) << "no close button: the back key is left to the game";

    // Builds a full-screen panel with a close button that answers the back key. All popups put
    // that button in the same place, so the one on top has to be told by its layer, not its
    // position.
    auto popup = [&](SceneObject& parent, const char* name, const char* close) -> SceneObject& {
        SceneObject& p = e.create(name, &parent);
        p.add<UiRect>().stretch(0);
        p.add<Image>().blocks_pointer = true;
        SceneObject& b = button(p, close, {600, 300});
        b.component<Button>().answers_back = true;
        // Joins the handler that button() bound and does not replace it: the test expects both the
        // name in `clicked` and the popup hidden.
        b.component<Button>().bind([&p] { p.set_active(false); });
        return p;
    };
    button(canvas, "plain", {0, 0});
    SceneObject& list = popup(canvas, "list", "close list");
    SceneObject& details = popup(canvas, "details", "close details");
    press(command::back);
    EXPECT_EQ(clicked, std::vector<std::string>{"close details"}) << "the one on top first";
    EXPECT_FALSE(details.active_self());
    EXPECT_TRUE(list.active_self());
    press(command::back);
    EXPECT_FALSE(list.active_self());
    // Both popups are hidden by now, and "plain" does not answer back, so this press reaches the
    // game: `backs` goes from 1 to 2, with nothing added by the two presses before.
    press(command::back);
    EXPECT_EQ(clicked, (std::vector<std::string>{"close details", "close list"}));
    EXPECT_EQ(watch.backs, 2) << "each press a close button answered was taken";
}

}  // namespace
}  // namespace wingle::testing
