/*
 * Fits the game's canvas into a window and converts between window pixels, canvas units and world
 * units. screen_layout picks the viewport and scale that the conversions read, so the layout must
 * be made again when the window changes size.
 */
#include "platform/render/screen_layout.h"

#include <algorithm>

namespace wingle {

ScreenLayout screen_layout(int width_px, int height_px) {
    ScreenLayout out;
    const float w = static_cast<float>(std::max(width_px, 1));
    const float h = static_cast<float>(std::max(height_px, 1));
    // A 1000 x 1000 window is held to 4:3: the viewport is 1000 x 750, with bars of 125 above and
    // below.
    const float aspect = std::clamp(w / h, min_aspect, max_aspect);
    // The largest rectangle of that shape that fits, centred.
    float vw = w, vh = w / aspect;
    if (vh > h) {
        vh = h;
        vw = h * aspect;
    }
    out.viewport = {(w - vw) / 2, (h - vh) / 2, vw, vh};
    out.pixels_per_unit = vh / canvas_height;
    out.canvas = {canvas_height * vw / vh, canvas_height};
    return out;
}

Vec2 window_to_canvas(const ScreenLayout& layout, Vec2 pixel) {
    const auto& v = layout.viewport;
    return {(pixel.x - v.x) / layout.pixels_per_unit,
            (v.y + v.h - pixel.y) / layout.pixels_per_unit};
}

PixelRect canvas_to_window(const ScreenLayout& layout, const Rect& rect) {
    const auto& v = layout.viewport;
    const float s = layout.pixels_per_unit;
    // With y up, the rectangle's top is y + h, which becomes the pixel corner.
    return {v.x + rect.x * s, v.y + v.h - (rect.y + rect.h) * s, rect.w * s, rect.h * s};
}

Vec2 WorldView::to_pixels(Vec2 world) const {
    return {viewport.x + viewport.w / 2 + (world.x - camera.x) * pixels_per_unit,
            viewport.y + viewport.h / 2 - (world.y - camera.y) * pixels_per_unit};
}

WorldView world_view(const ScreenLayout& layout, Vec2 camera, float camera_height) {
    return {layout.viewport, camera, layout.viewport.h / std::max(camera_height, 0.01f)};
}

}  // namespace wingle
