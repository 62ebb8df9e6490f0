// Where the game draws in windows of every shape, and how window pixels become canvas units.
#include "platform/render/screen_layout.h"

#include <gtest/gtest.h>

namespace wingle {
namespace {

struct layout_case {
    const char* name;
    int w, h;
    PixelRect viewport;
    Vec2 canvas;
};

class ScreenLayoutTable : public ::testing::TestWithParam<layout_case> {};

TEST_P(ScreenLayoutTable, ViewportAndCanvas) {
    const auto& c = GetParam();
    const ScreenLayout l = screen_layout(c.w, c.h);
    EXPECT_NEAR(l.viewport.x, c.viewport.x, 0.01f);
    EXPECT_NEAR(l.viewport.y, c.viewport.y, 0.01f);
    EXPECT_NEAR(l.viewport.w, c.viewport.w, 0.01f);
    EXPECT_NEAR(l.viewport.h, c.viewport.h, 0.01f);
    EXPECT_NEAR(l.canvas.x, c.canvas.x, 0.01f);
    EXPECT_FLOAT_EQ(l.canvas.y, 1080);
    EXPECT_NEAR(l.pixels_per_unit, c.viewport.h / 1080, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenLayoutTable,
    ::testing::Values(layout_case{"reference", 1920, 1080, {0, 0, 1920, 1080}, {1920, 1080}},
                      layout_case{"start_window", 1280, 720, {0, 0, 1280, 720}, {1920, 1080}},
                      layout_case{"high_density", 2560, 1440, {0, 0, 2560, 1440}, {1920, 1080}},
                      // Wider than 16:9 up to 21:9: the canvas widens, no bars.
                      layout_case{"wide", 2000, 1000, {0, 0, 2000, 1000}, {2160, 1080}},
                      // Wider than 21:9: bars left and right.
                      layout_case{"ultra_wide", 3000, 900, {450, 0, 2100, 900}, {2520, 1080}},
                      // Narrower than 4:3: bars above and below.
                      layout_case{"square", 1000, 1000, {0, 125, 1000, 750}, {1440, 1080}},
                      layout_case{"portrait", 720, 1280, {0, 370, 720, 540}, {1440, 1080}},
                      layout_case{"four_three", 1024, 768, {0, 0, 1024, 768}, {1440, 1080}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ScreenLayout, WindowPixelsMapToCanvasUnitsWithYUp) {
    const ScreenLayout l = screen_layout(1000, 1000);  // bars of 125 above and below
    const Vec2 top_left = window_to_canvas(l, {0, 125});
    EXPECT_NEAR(top_left.x, 0, 1e-3f);
    EXPECT_NEAR(top_left.y, 1080, 1e-3f);
    const Vec2 bottom_right = window_to_canvas(l, {1000, 875});
    EXPECT_NEAR(bottom_right.x, 1440, 1e-3f);
    EXPECT_NEAR(bottom_right.y, 0, 1e-3f);
    // A click on the top bar lies above the canvas, where no element is.
    EXPECT_GT(window_to_canvas(l, {500, 60}).y, 1080);
}

TEST(ScreenLayout, CanvasRectsRoundTripThroughWindowPixels) {
    const ScreenLayout l = screen_layout(3000, 900);
    const Rect r{100, 200, 300, 50};
    const PixelRect p = canvas_to_window(l, r);
    const Vec2 a = window_to_canvas(l, {p.x, p.y + p.h});  // lower left
    const Vec2 b = window_to_canvas(l, {p.x + p.w, p.y});  // upper right
    EXPECT_NEAR(a.x, r.x, 1e-3f);
    EXPECT_NEAR(a.y, r.y, 1e-3f);
    EXPECT_NEAR(b.x, r.x + r.w, 1e-3f);
    EXPECT_NEAR(b.y, r.y + r.h, 1e-3f);
}

TEST(ScreenLayout, TheCameraShowsTenUnitsOfHeightCentredOnItself) {
    const ScreenLayout l = screen_layout(1280, 720);
    const WorldView v = world_view(l, {5, 1}, 10);
    EXPECT_FLOAT_EQ(v.pixels_per_unit, 72);
    const Vec2 c = v.to_pixels({5, 1});
    EXPECT_FLOAT_EQ(c.x, 640);
    EXPECT_FLOAT_EQ(c.y, 360);
    const Vec2 top = v.to_pixels({5, 6});
    EXPECT_FLOAT_EQ(top.y, 0);
    EXPECT_NEAR(v.half_width(), 640.0f / 72, 1e-5f);
    // Inside bars the world starts at the viewport's edge.
    const WorldView barred = world_view(screen_layout(1000, 1000), {0, 0}, 10);
    EXPECT_FLOAT_EQ(barred.to_pixels({0, 5}).y, 125);
}

}  // namespace
}  // namespace wingle
