#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/render/paint.h"
#include "platform/render/raster_size.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system.h"

namespace wingle {
namespace {

// How a held button looks: a little smaller and darker, it and what is on it.
constexpr float pressed_scale = 0.94f;
constexpr float pressed_shade = 0.82f;

std::optional<PixelRect> intersect(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect to_sdl(const PixelRect& r) {
    const SDL_FRect s = snapped(r.x, r.y, r.x + r.w, r.y + r.h);
    return {static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.w),
            static_cast<int>(s.h)};
}

class ui_painter {
  public:
    ui_painter(Engine& e, Paint& p, const ScreenLayout& l) : ui_(e.ui()), p_(p), l_(l) {}

    void element(SceneObject& obj) {
        auto* image = obj.find_component<Image>();
        auto* label = obj.find_component<Label>();
        const bool draws = (image && image->enabled) || (label && label->enabled);
        if (!draws) return;
        const float alpha = ui_.alpha_of(obj);
        if (alpha <= 0.002f) return;
        PixelRect box = canvas_to_window(l_, ui_.rect_of(obj));
        float shade = 1;
        float zoom = std::abs(obj.world_scale().y);
        if (SceneObject* held = pressed_above(obj)) {
            const PixelRect b = canvas_to_window(l_, ui_.rect_of(*held));
            const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
            box = {cx + (box.x - cx) * pressed_scale, cy + (box.y - cy) * pressed_scale,
                   box.w * pressed_scale, box.h * pressed_scale};
            shade = pressed_shade;
            zoom *= pressed_scale;
        }
        const auto clip = clip_of(obj);
        if (!clip || !intersect(*clip, box)) return;
        const SDL_Rect c = to_sdl(*clip);
        p_.list.set_clip(c);
        if (image && image->enabled) draw_image(*image, box, alpha, shade, zoom);
        if (label && label->enabled)
            draw_label(p_, *label, box, l_.pixels_per_unit, alpha, shade, zoom);
    }

  private:
    SceneObject* pressed_above(SceneObject& obj) const {
        SceneObject* held = ui_.pressed();
        if (!held) return nullptr;
        for (SceneObject* o = &obj; o; o = o->parent()) {
            if (o == held) return held;
        }
        return nullptr;
    }

    // The viewport, cut down by every clipping scroll view above the element.
    std::optional<PixelRect> clip_of(SceneObject& obj) const {
        std::optional<PixelRect> clip = l_.viewport;
        for (SceneObject* o = obj.parent(); o && clip; o = o->parent()) {
            if (auto* v = o->find_component<ScrollView>(); v && v->clip)
                clip = intersect(*clip, canvas_to_window(l_, ui_.rect_of(*o)));
        }
        return clip;
    }

    void draw_image(const Image& img, PixelRect box, float alpha, float shade, float zoom) {
        const Color tint{img.color.r * shade, img.color.g * shade, img.color.b * shade,
                         img.color.a * alpha};
        if (!img.sprite) {
            fill_rounded(p_, box, img.corner_radius * l_.pixels_per_unit, tint);
            return;
        }
        if (img.preserve_aspect) {
            const float a = p_.textures.aspect_of(img.sprite.file);
            const float w = std::min(box.w, box.h * a), h = w / a;
            box = {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
        }
        const SDL_FRect d = snapped(box.x, box.y, box.x + box.w, box.y + box.h);
        // A picture being scaled (a pulse, a press) takes stepped rasters, not one a frame.
        const bool still = shade == 1 && std::abs(zoom - 1) < 1e-4f;
        const int rw = still ? exact_raster(d.w) : stepped_raster(d.w);
        const int rh = still ? exact_raster(d.h) : stepped_raster(d.h);
        const auto& tex = p_.textures.get(img.sprite.file, rw, rh);
        SDL_FRect at = d;
        if (std::abs(tex.w - d.w) <= 1 && std::abs(tex.h - d.h) <= 1) {
            // Copied one to one rather than stretched by a pixel.
            at.w = static_cast<float>(tex.w);
            at.h = static_cast<float>(tex.h);
        }
        copy_texture(p_.list, tex.texture, tex.opaque, nullptr, at, 0, SDL_FLIP_NONE, tint);
    }

    UiSystem& ui_;
    Paint& p_;
    const ScreenLayout& l_;
};

}  // namespace

void draw_ui(Engine& engine, Paint& p, const ScreenLayout& layout) {
    ui_painter painter(engine, p, layout);
    for (SceneObject* obj : engine.ui().draw_order()) painter.element(*obj);
    p.list.set_clip(std::nullopt);
}

void draw_toast(Engine& engine, Paint& p, const ScreenLayout& layout) {
    const Toast& toast = engine.device().toast();
    const double left = toast.until - engine.time().unscaled_now();
    if (toast.text.empty() || left <= 0) return;
    const float alpha = static_cast<float>(std::min(1.0, left / 0.3));
    const float s = layout.pixels_per_unit;
    Label text;
    text.text = toast.text;
    text.font_size = 40;
    text.color = {1, 1, 1, 1};
    const TextCache::Text* t =
        p.texts.get(toast.text, static_cast<int>(std::lround(40 * s)), 0, text_align::center);
    if (!t) return;
    const float w = static_cast<float>(t->w) + 80 * s, h = static_cast<float>(t->h) + 36 * s;
    const PixelRect box{layout.viewport.x + (layout.viewport.w - w) / 2,
                        layout.viewport.y + layout.viewport.h - h - 70 * s, w, h};
    fill_rounded(p, box, h / 2, {0.08f, 0.08f, 0.16f, 0.82f * alpha});
    draw_label(p, text, box, s, alpha);
}

}  // namespace wingle
