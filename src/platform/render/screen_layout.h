#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace wingle {

// A rectangle in window pixels, y down, (x, y) the top left corner.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the game draws inside a window: the canvas is 1080 units high and as wide as the
// window's shape, kept between 4:3 and 21:9; a window outside that range gets bars.
struct ScreenLayout {
    PixelRect viewport;
    Vec2 canvas{1920, 1080};
    float pixels_per_unit = 1;  // window pixels per canvas unit
};

inline constexpr float canvas_height = 1080;
inline constexpr float min_aspect = 4.0f / 3.0f;
inline constexpr float max_aspect = 21.0f / 9.0f;

ScreenLayout screen_layout(int width_px, int height_px);

// Window pixels (y down) to canvas units (y up) and back.
Vec2 window_to_canvas(const ScreenLayout& layout, Vec2 pixel);
PixelRect canvas_to_window(const ScreenLayout& layout, const Rect& rect);

// The world as the main camera shows it inside the viewport.
struct WorldView {
    PixelRect viewport;
    Vec2 camera;
    float pixels_per_unit = 1;  // window pixels per world unit

    Vec2 to_pixels(Vec2 world) const;
    // World units from the camera to the viewport's left or right edge.
    float half_width() const { return viewport.w / 2 / pixels_per_unit; }
    float half_height() const { return viewport.h / 2 / pixels_per_unit; }
};

WorldView world_view(const ScreenLayout& layout, Vec2 camera, float camera_height);

}  // namespace wingle
