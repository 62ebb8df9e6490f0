// Pointer input that game code feeds while a frame runs (a built-in player's taps) is read by the
// next frame, exactly as a finger's would be.
#include "platform/input/pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Runs `act` in its update, and notes each frame whether the pointer went down.
class Finger : public Component {
  public:
    std::function<void(Pointer&)> act;
    std::vector<bool> went_down;
    void update() override {
        went_down.push_back(engine().pointer().went_down());
        if (act) std::exchange(act, nullptr)(engine().pointer());
    }
};

struct FedInAFrame : ::testing::Test {
    Harness h{Harness::bare};
    Engine& e = h.engine();
    int clicks = 0;
    Finger* finger = nullptr;
    void SetUp() override {
        SceneObject& canvas = e.create("canvas");
        canvas.add<Canvas>();
        SceneObject& b = e.create("button", &canvas);
        b.add<UiRect>().fixed({0.5f, 0.5f}, {0, 0}, {200, 100});
        b.add<Button>().bind([this] { ++clicks; });
        finger = &e.create("finger").add<Finger>();
        h.frame();
    }
};

TEST_F(FedInAFrame, APressAndReleaseClickInTheNextFrame) {
    finger->act = [](Pointer& p) {
        p.press({960, 540});
        p.release({960, 540});
    };
    h.frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(e.pointer().held());
    h.frame();
    EXPECT_EQ(clicks, 1);
    h.frame();
    EXPECT_EQ(clicks, 1) << "once";
    EXPECT_EQ(finger->went_down, (std::vector<bool>{false, false, true, false}));
}

TEST_F(FedInAFrame, EventsKeepTheirOrderAcrossFrames) {
    // Pressed in one frame, released in a later one: a press, then a click.
    finger->act = [](Pointer& p) { p.press({960, 540}); };
    h.frame();
    h.frame();
    EXPECT_TRUE(e.pointer().held());
    EXPECT_EQ(clicks, 0);
    finger->act = [](Pointer& p) {
        p.move({970, 545});
        p.release({970, 545});
    };
    h.frame();
    h.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(e.pointer().held());
    EXPECT_EQ(e.pointer().position(), (Vec2{970, 545}));
}

TEST_F(FedInAFrame, EventsBetweenFramesAreReadAtOnce) {
    e.pointer().press({960, 540});
    e.pointer().release({960, 540});
    h.frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace wingle::testing
