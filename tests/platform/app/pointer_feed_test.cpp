// Mouse, touch, wheel and Space become the engine's pointer in canvas units.
#include "platform/app/pointer_feed.h"

#include <gtest/gtest.h>

#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Events built by mouse(), finger() and key() go through PointerFeed::handle(), which updates the
// engine's Pointer and returns whether it took the event. Mouse points are in window units and
// finger points are fractions of the window; both end up on a canvas of 1920 by 1080 units with y
// pointing up. The fixture sets the view before each test, because the conversion depends on it.
// The Space tests also build UI objects, since where that tap lands depends on what lies under it.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the values must go into the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = button;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Each test gets a new feed and engine, so a finger or button left down in one cannot affect the
// next.
class PointerInput : public ::testing::Test {
  protected:
    // A 1280 x 720 window drawn at twice its size in pixels, as on a high-density screen.
    void SetUp() override { feed_.set_view(screen_layout(2560, 1440), {1280, 720}); }
    bool send(const SDL_Event& e) {
        return feed_.handle(e, h_.engine().pointer(), h_.engine().ui());
    }
    Pointer& pointer() { return h_.engine().pointer(); }

    Harness h_{Harness::bare};
    PointerFeed feed_;
};

TEST_F(PointerInput, WindowPointsBecomeCanvasUnitsOnAHighDensityScreen) {
    struct point_case {
        int x, y;
        Vec2 canvas;
    };
    // The scale is 1920 / 1280 = 1.5 and y is flipped: window (320, 540) gives x = 480 and y =
    // 1080 - 810 = 270. The doubled pixel size must not enter into it.
    for (const auto& c : {point_case{640, 360, {960, 540}}, point_case{0, 0, {0, 1080}},
                          point_case{1280, 720, {1920, 0}}, point_case{320, 540, {480, 270}}}) {
        EXPECT_TRUE(send(mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y)));
        EXPECT_NEAR(pointer().position().x, c.canvas.x, 0.01f) << c.x << "," << c.y;
        EXPECT_NEAR(pointer().position().y, c.canvas.y, 0.01f) << c.x << "," << c.y;
        send(mouse(SDL_MOUSEBUTTONUP, c.x, c.y));
    }
}

TEST_F(PointerInput, TheLeftButtonPressesMovesAndReleases) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    EXPECT_TRUE(pointer().went_down());
    EXPECT_TRUE(pointer().held());
    send(mouse(SDL_MOUSEMOTION, 200, 100));
    EXPECT_NEAR(pointer().position().x, 300, 0.01f);
    send(mouse(SDL_MOUSEBUTTONUP, 200, 100));
    EXPECT_TRUE(pointer().went_up());
    EXPECT_FALSE(pointer().held());
    // Other buttons are not the pointer.
    pointer().end_frame();
    // The frame has just ended, so the left button's press is cleared and went_down() could only
    // come from this event.
    EXPECT_FALSE(send(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, 0, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(pointer().went_down());
}

TEST_F(PointerInput, LetterboxBarsAreOutsideTheCanvas) {
    feed_.set_view(screen_layout(1000, 1000), {1000, 1000});  // bars of 125 above and below
    // Row 125 is where the upper bar ends and the canvas begins, so it maps to the top edge, y =
    // 1080.
    send(mouse(SDL_MOUSEBUTTONDOWN, 500, 125));
    EXPECT_NEAR(pointer().position().y, 1080, 0.01f);
    // Row 20 lies inside the bar. The position is not clamped to the canvas, or a press on the bar
    // would count as one on its edge.
    send(mouse(SDL_MOUSEMOTION, 500, 20));
    EXPECT_GT(pointer().position().y, 1080);
}

TEST_F(PointerInput, TheFirstFingerIsThePointerAndATouchCountsOnce) {
    EXPECT_TRUE(send(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)));
    EXPECT_TRUE(pointer().went_down());
    EXPECT_NEAR(pointer().position().x, 480, 0.01f);
    EXPECT_NEAR(pointer().position().y, 540, 0.01f);
    // The mouse events SDL makes up from the same touch, and a second finger, are left out.
    EXPECT_FALSE(send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(send(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)));
    // The second finger's release is ignored too; otherwise it would end the hold of finger 7,
    // which is still down.
    EXPECT_FALSE(send(finger(SDL_FINGERUP, 8, 0.9f, 0.9f)));
    EXPECT_TRUE(pointer().held());
    send(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    EXPECT_NEAR(pointer().position().x, 960, 0.01f);
    send(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_FALSE(pointer().held());
    EXPECT_TRUE(pointer().went_up());
}

TEST_F(PointerInput, TheWheelScrollsBySteps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    send(e);
    // A flipped direction reverses the sign, and steps add up within the frame: 2 - 1 = 1.
    e.wheel.preciseY = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    send(e);
    EXPECT_FLOAT_EQ(pointer().wheel_steps(), 1);
}

TEST_F(PointerInput, SpaceTapsThePlayFieldWhereNoButtonIs) {
    SceneObject& canvas = h_.engine().create("Canvas");
    canvas.add<Canvas>();
    SceneObject& start = h_.engine().create("Start", &canvas);
    start.add<UiRect>().fixed({0.5f, 0.5f}, {0, 0}, {900, 500});  // over the middle
    start.add<Button>();
    bool clicked = false;
    start.component<Button>().bind([&] { clicked = true; });

    // One key press sends both the press and the release, so went_down() and went_up() are true
    // together.
    EXPECT_TRUE(send(key(SDLK_SPACE)));
    EXPECT_TRUE(pointer().went_down());
    EXPECT_TRUE(pointer().went_up());
    // The tap has to land on a point where the UI finds nothing, which rules out the middle,
    // covered by the button.
    EXPECT_EQ(h_.engine().ui().hit(pointer().position()), nullptr);
    // Clicks are delivered during a frame, so checking without one would prove nothing.
    h_.frame();
    EXPECT_FALSE(clicked);
    EXPECT_EQ(h_.engine().ui().selected(), nullptr);
    // A held key repeats; only the first press taps.
    EXPECT_FALSE(send(key(SDLK_SPACE, true)));
    EXPECT_FALSE(send(key(SDLK_a)));
}

TEST_F(PointerInput, SpacePressesAButtonThatCatchesFreePresses) {
    SceneObject& canvas = h_.engine().create("Canvas");
    canvas.add<Canvas>();
    SceneObject& start = h_.engine().create("Start", &canvas);
    start.add<UiRect>().fixed({0.5f, 0.5f}, {0, -180}, {560, 175});
    Button& b = start.add<Button>();
    // With this set, a press that lands on no button goes to this one, so the same Space tap
    // clicks it.
    b.catches_free_presses = true;
    int clicks = 0;
    b.bind([&] { ++clicks; });
    ASSERT_TRUE(send(key(SDLK_SPACE)));
    h_.frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInput, SpaceDoesNothingWhenAPanelCoversEverything) {
    SceneObject& canvas = h_.engine().create("Canvas");
    canvas.add<Canvas>();
    SceneObject& dim = h_.engine().create("Dimmer", &canvas);
    // Stretched over the whole canvas and blocking the pointer, the image leaves no free point to
    // tap, so the feed declines the key.
    dim.add<UiRect>().stretch();
    dim.add<Image>().blocks_pointer = true;
    EXPECT_FALSE(send(key(SDLK_SPACE)));
    EXPECT_FALSE(pointer().went_down());
}

}  // namespace
}  // namespace wingle::testing
