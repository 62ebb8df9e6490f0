// A popup that has said its word is taken again by the next one, which shows nothing of it.
#include "platform/render/popup_text.h"

#include <gtest/gtest.h>

#include "platform/render/tween.h"
#include "platform/render/world_text.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

TEST(PopupText, TheNextPopupTakesTheLastOneCleanAndAnUnloadTakesBoth) {
    Harness h(Harness::bare);
    Engine& e = h.engine();
    PopupStyle gold;
    gold.color = {1, 0.8f, 0.2f, 1};
    SceneObject& first = popup_text(e, "+3", {1, 2, 0}, gold);
    h.frames(10);
    EXPECT_GT(first.position.y, 2) << "floating up";
    h.seconds(1);
    // The name lookup proves only that the popup has left the scene; `first` is used after this
    // for its address alone.
    ASSERT_EQ(e.find_by_name("Popup +3"), nullptr) << "gone after its time";

    PopupStyle orange;
    orange.color = {1, 0.55f, 0.25f, 1};
    orange.size = 0.55f;
    SceneObject& next = popup_text(e, "Combo lost", {4, -1, 0}, orange);
    EXPECT_EQ(&next, &first) << "the same object, taken again";
    EXPECT_EQ(next.name, "Popup Combo lost");
    // Exactly one frame: the bounds below on height and scale hold only near the start of the rise
    // and the pop-in.
    h.frame();
    const WorldText& text = next.component<WorldText>();
    EXPECT_EQ(text.text, "Combo lost");
    EXPECT_FLOAT_EQ(text.size, 0.55f);
    // Orange asks for alpha 1, so a lower value here could only come from a fade, the earlier
    // popup's or this one's begun too early.
    EXPECT_FLOAT_EQ(text.color.a, 1) << "the last fade left nothing";
    EXPECT_FLOAT_EQ(text.outline.a, 1);
    EXPECT_NEAR(next.position.x, 4, 1e-5);
    EXPECT_NEAR(next.position.y, -1, 0.05) << "risen one frame's worth from its own place";
    EXPECT_LT(next.scale.x, 0.5f) << "popping in from the start";
    EXPECT_FALSE(next.component<Tween>().done());

    // `next` is still playing, so this call has to come back with a different object.
    SceneObject& third = popup_text(e, "+4", {0, 0, 0});
    EXPECT_NE(&third, &next) << "one in use is never taken";
    // The scene creates nothing, so any object counted after the load would have outlived it.
    e.scene_list().add({"empty", [](Engine&) {}});
    e.load_scene_now("empty");
    EXPECT_EQ(e.object_count(), 0u);
    EXPECT_EQ(e.pooled_waiting("Popup"), 0u);
}

}  // namespace
}  // namespace wingle::testing
