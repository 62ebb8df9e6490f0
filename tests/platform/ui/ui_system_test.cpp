/*
 * Checks how presses, clicks, scrolling and fades act on UI elements, by feeding pointer input to
 * an engine and stepping its frames by hand. Elements hang under one canvas whose middle is pixel
 * {960, 540}, with y growing upwards. A press and a release each get a frame of their own, so the
 * UI has acted on one before the test looks or sends the other. Buttons made by the fixture share
 * one click counter, so a test that must tell two buttons apart gives one its own. The listener
 * tests call click() directly and leave the pointer out.
 */
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_rect.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

struct Ui : ::testing::Test {
    Harness h{Harness::bare};
    Engine& e = h.engine();
    SceneObject& canvas = e.create("canvas");
    int clicks = 0;
    void SetUp() override { canvas.add<Canvas>(); }
    SceneObject& element(SceneObject& parent, const char* name, Vec2 pos, Vec2 size) {
        SceneObject& o = e.create(name, &parent);
        // The position counts from the parent's middle: {600, 300} on the canvas is pixel {1560,
        // 840}.
        o.add<UiRect>().fixed({0.5f, 0.5f}, pos, size);
        return o;
    }
    Button& button(SceneObject& parent, const char* name, Vec2 pos) {
        SceneObject& o = element(parent, name, pos, {200, 100});
        Button& b = o.add<Button>();
        // Bound as a scene binding, not added as a listener, so remove_all_listeners() leaves this
        // count in place.
        b.bind([this] { ++clicks; });
        return b;
    }
    void press(Vec2 at) {
        e.pointer().press(at);
        h.frame();
    }
    void release(Vec2 at) {
        e.pointer().release(at);
        h.frame();
    }
};

TEST_F(Ui, APressSelectsAButtonAndAReleaseOnItClicks) {
    Button& b = button(canvas, "play", {0, 0});
    press({960, 540});
    EXPECT_EQ(e.ui().selected(), &b.object());
    EXPECT_EQ(clicks, 0);
    release({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(e.ui().selected(), &b.object()) << "stays selected after the click";
    press({100, 100});
    EXPECT_EQ(e.ui().selected(), nullptr) << "a press on nothing clears the selection";
    release({100, 100});
    // The press lands on the button and the release does not, so the count stays at the 1 of the
    // first click.
    press({960, 540});
    release({100, 100});
    EXPECT_EQ(clicks, 1) << "released elsewhere: no click";
}

TEST_F(Ui, CodeListenersAreRemovedButSceneBindingsStay) {
    Button& b = button(canvas, "again", {0, 0});
    int code = 0;
    // Wires the button three times, as code that runs again would. Each round drops the listener
    // of the last, so one click adds 1 to code, not 3.
    for (int i = 0; i < 3; ++i) {
        b.remove_all_listeners();
        b.add_listener([&] { ++code; });
    }
    b.click();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(clicks, 1);
}

// The listeners of a click are those wired when it came, each called once, even when one of
// them rewires the button or clicks it again; the next click calls the new wiring.
TEST_F(Ui, AListenerThatRewiresItsButtonOrClicksItAgainLeavesTheClickWhole) {
    Button& b = button(canvas, "again", {0, 0});
    std::vector<std::string> calls;
    b.add_listener([&] {
        calls.push_back("rewire");
        // This removes the listener that is running, which still uses its captures on the next
        // line, so the click must keep its callables alive until they return.
        b.remove_all_listeners();
        b.add_listener([&] { calls.push_back("new"); });
    });
    b.add_listener([&] { calls.push_back("old"); });
    b.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"rewire", "old"}));
    EXPECT_EQ(clicks, 1);
    calls.clear();
    b.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));

    Button& twice = button(canvas, "twice", {300, 0});
    int depth = 0, inner = 0, after = 0;
    twice.add_listener([&] {
        // Only the first call clicks again, or the recursion would never end. The outer click
        // calls this listener, which starts the inner click; that one runs both listeners to their
        // end (inner 1, after 1), then the outer one finishes its own (inner 2, after 2).
        if (depth++ == 0) twice.click();
        ++inner;
    });
    twice.add_listener([&] { ++after; });
    twice.click();
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(after, 2) << "the outer click goes on with its own listeners";
    // Two clicks on the first button, then the outer and the inner click on this one.
    EXPECT_EQ(clicks, 4);
    twice.click();
    EXPECT_EQ(after, 3);
}

TEST_F(Ui, AButtonThatCatchesFreePressesTakesThoseNothingElseTakes) {
    Button& start = button(canvas, "start", {0, 0});
    start.catches_free_presses = true;
    int other_clicks = 0;
    // Has its own counter, so that clicks counts the catcher alone.
    element(canvas, "other", {600, 300}, {200, 100}).add<Button>().bind([&] { ++other_clicks; });
    SceneObject& cover = element(canvas, "cover", {-600, -300}, {200, 200});
    cover.add<Image>().blocks_pointer = true;

    // Far from every element: the press goes to the catcher, and a release there clicks it.
    EXPECT_EQ(e.ui().hit({200, 900}), nullptr);
    // hit() finds nothing at this point, while press_target() falls back to the catcher.
    EXPECT_EQ(e.ui().press_target({200, 900}), &start.object());
    press({200, 900});
    EXPECT_EQ(e.ui().selected(), &start.object());
    release({200, 900});
    EXPECT_EQ(clicks, 1);
    // Another button and a blocking picture keep their presses.
    press({960 + 600, 540 + 300});
    release({960 + 600, 540 + 300});
    EXPECT_EQ(other_clicks, 1);
    // The cover has no button, yet it takes the press at {360, 240}, so the catcher's count stays
    // at 1.
    press({960 - 600, 540 - 300});
    release({960 - 600, 540 - 300});
    EXPECT_EQ(clicks, 1);
    // Hidden, it catches nothing.
    start.object().set_active(false);
    press({200, 900});
    release({200, 900});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(e.ui().selected(), nullptr);
}

TEST_F(Ui, HiddenAndCoveredButtonsTakeNoPress) {
    Button& under = button(canvas, "under", {0, 0});
    SceneObject& cover = element(canvas, "cover", {0, 0}, {400, 400});
    cover.add<Image>().blocks_pointer = true;
    press({960, 540});
    release({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(e.ui().selected(), nullptr);
    // The other way round: nothing covers the button now, but it is hidden itself.
    cover.set_active(false);
    under.object().set_active(false);
    press({960, 540});
    release({960, 540});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Ui, ListenerThatThrowsEndsOnlyItself) {
    Button& b = button(canvas, "b", {0, 0});
    // Added before the counting listener, so after reaches 1 only if the click goes on past the
    // exception.
    b.add_listener([] { throw MissingReference("panel gone"); });
    int after = 0;
    b.add_listener([&] { ++after; });
    b.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(Ui, AScrollListDragsWithinItsRangeAndADragIsNoClick) {
    SceneObject& view = element(canvas, "view", {0, 0}, {600, 400});
    auto& scroll = view.add<ScrollView>();
    SceneObject& content = e.create("content", &view);
    auto& rect = content.add<UiRect>();
    // Anchor and pivot are both at the top middle, so at position 0 the content's top meets the
    // view's top, and a larger y moves the list up.
    rect.anchor_min = rect.anchor_max = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.size = {600, 1000};
    scroll.content = content;
    button(content, "row", {0, -50});
    press({960, 400});
    // A drag of 680 pixels, more than the 600 there are to scroll (1000 of content less 400 of
    // view).
    e.pointer().move({960, 1080});
    h.frame();
    release({960, 1080});
    EXPECT_FLOAT_EQ(rect.anchored_position.y, 600) << "clamped at content minus viewport";
    EXPECT_EQ(clicks, 0);
    // The release left the pointer at y 1080, above the view's top at 740, so it goes back over
    // the list before the wheel turns.
    e.pointer().move({960, 540});
    e.pointer().wheel(2);  // up, towards the top of the list
    h.frame();
    EXPECT_FLOAT_EQ(rect.anchored_position.y, 600 - 2 * scroll.wheel_step);
}

// An empty component, there only to own the fade's routine.
struct Fader : Component {};

TEST_F(Ui, AFadeShowsThePanelAndRaisesItsAlphaPastOne) {
    SceneObject& panel = element(canvas, "panel", {0, 0}, {100, 100});
    auto& group = panel.add<CanvasGroup>();
    panel.set_active(false);
    auto& owner = e.create("owner").add<Fader>();
    owner.start_routine(fade_group_in(panel, 3));
    // No frame has run yet: starting the routine is enough to show the panel and set its alpha to
    // 0.
    EXPECT_TRUE(panel.active_self());
    EXPECT_FLOAT_EQ(group.alpha, 0);
    int frames = 0;
    // The limit of 100 frames ends the loop should the fade never finish.
    while (e.routine_count() > 0 && frames < 100) {
        h.frame();
        ++frames;
    }
    EXPECT_GT(group.alpha, 1);
    // At 0.05 a frame, 20 steps come to 1. Rounding may leave the sum just short of passing 1,
    // hence one frame of leeway.
    EXPECT_GE(frames, 20) << "3 x 1/60 a frame: about a third of a second";
    EXPECT_LE(frames, 21);
    // The group's own alpha ends above 1, but the alpha the UI reports for the panel stops at 1.
    EXPECT_FLOAT_EQ(e.ui().alpha_of(panel), 1);
}

}  // namespace
}  // namespace wingle::testing
