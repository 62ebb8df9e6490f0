// A label bounces when its text changes, and, when asked, each time it appears.
#include <gtest/gtest.h>

#include "platform/ui/label.h"
#include "platform/ui/pop_on_change.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Members are initialised from top to bottom and build on one another: the engine comes from the
// harness, and the label and the pop sit on digits. Keep their order.
struct Pop : ::testing::Test {
    Harness h{Harness::bare};
    Engine& e = h.engine();
    SceneObject& digits = e.create("digits");
    Label& label = digits.add<Label>();
    PopOnChange& pop = digits.add<PopOnChange>();
    float zoom() const { return pop.zoom(e.time().unscaled_now()); }
    void settle() { h.seconds(1); }
};

TEST_F(Pop, ANewTextBouncesAndSettles) {
    label.text = "3";
    // This frame makes "3" the starting text. Without it "2" would be the first text seen, and so
    // no change.
    h.frame();
    EXPECT_EQ(zoom(), 1) << "the text it starts with is not news";
    label.text = "2";
    h.frame();
    EXPECT_GT(zoom(), 1.2f);
    settle();
    EXPECT_EQ(zoom(), 1);
    digits.set_active(false);
    h.frame();
    digits.set_active(true);
    h.frame();
    EXPECT_EQ(zoom(), 1) << "shown again with the same text: no bounce unless asked";
}

TEST_F(Pop, OnShowBouncesAtEachAppearanceEvenWithTheSameText) {
    // Set before the first frame, so the starting text, silent in the test above, bounces here.
    pop.on_show = true;
    label.text = "3";
    h.frame();
    EXPECT_GT(zoom(), 1.2f) << "the first appearance";
    settle();
    h.frame();
    EXPECT_EQ(zoom(), 1) << "staying shown is no news";
    digits.set_active(false);
    h.frames(3);
    // The text is still "3", so only the appearance can cause this bounce.
    digits.set_active(true);
    h.frame();
    EXPECT_GT(zoom(), 1.2f);
}

}  // namespace
}  // namespace wingle::testing
