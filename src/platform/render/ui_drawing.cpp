#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/render/paint.h"
#include "platform/render/raster_size.h"
#include "platform/ui/button.h"
#include "platform/ui/easing.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_in.h"
#include "platform/ui/pop_on_change.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system.h"

namespace wingle {
namespace {

// How a held button looks: a little smaller and darker, it and what is on it; let go, it
// springs back with a small overshoot.
constexpr float pressed_scale = 0.92f;
constexpr float pressed_shade = 0.82f;
constexpr double spring_seconds = 0.4;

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
    ui_painter(Engine& e, Paint& p, const ScreenLayout& l)
        : ui_(e.ui()), p_(p), l_(l), frame_(e.time().frame()), now_(e.time().unscaled_now()) {}

    void element(SceneObject& obj) {
        if (auto* pop = obj.find_component<PopIn>()) pop->mark_shown(frame_, now_);
        auto* image = obj.find_component<Image>();
        auto* label = obj.find_component<Label>();
        const bool draws = (image && image->enabled) || (label && label->enabled);
        if (!draws) return;
        const float alpha = ui_.alpha_of(obj);
        if (alpha <= 0.002f) return;
        PixelRect box = canvas_to_window(l_, ui_.rect_of(obj));
        float shade = 1;
        const float laid_out = std::abs(obj.world_scale().y);
        float moving = 1;
        // Every element above that is drawn bigger or smaller than laid out takes this one with
        // it, about its own centre; the innermost first.
        for (SceneObject* o = &obj; o; o = o->parent()) {
            const float z = zoom_of(*o);
            if (o == ui_.pressed() && o->find_component<Button>()->shows_press)
                shade = pressed_shade;
            if (std::abs(z - 1) < 1e-4f) continue;
            const PixelRect b = canvas_to_window(l_, ui_.rect_of(*o));
            const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
            box = {cx + (box.x - cx) * z, cy + (box.y - cy) * z, box.w * z, box.h * z};
            moving *= z;
        }
        const auto clip = clip_of(obj);
        if (!clip || !intersect(*clip, box)) return;
        const SDL_Rect c = to_sdl(*clip);
        p_.list.set_clip(c);
        if (image && image->enabled) draw_image(*image, box, alpha, shade, laid_out, moving);
        if (label && label->enabled)
            draw_label(p_, *label, box, l_.pixels_per_unit, alpha, shade, laid_out * moving);
    }

  private:
    // How much bigger than laid out an element draws itself and what is on it: a held button
    // shrinks and springs back once let go, a popping frame grows into place.
    float zoom_of(const SceneObject& o) const {
        float z = 1;
        if (auto* b = o.find_component<Button>(); b && b->shows_press) {
            if (&o == ui_.pressed()) {
                z = pressed_scale;
            } else if (b->released_at >= 0 && now_ - b->released_at < spring_seconds) {
                z = spring_back(pressed_scale, static_cast<float>(now_ - b->released_at));
            }
        }
        if (auto* pop = o.find_component<PopIn>()) z *= pop->zoom(now_);
        if (auto* pop = o.find_component<PopOnChange>()) z *= pop->zoom(now_);
        return z;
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

    // `laid_out`: the element's own scale; `moving`: what a press or a pop adds, which passes.
    void draw_image(const Image& img, PixelRect box, float alpha, float shade, float laid_out,
                    float moving) {
        const float zoom = laid_out * moving;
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
        const bool still = shade == 1 && std::abs(zoom - 1) < 1e-4f;
        // A press or a pop draws the raster of the size it comes to rest at, scaled: one raster
        // for the whole of it (a result panel popping in had made some fifty). Any other scaling
        // (a pulse) takes stepped rasters, not one a frame.
        const bool passing = std::abs(laid_out - 1) < 1e-4f && moving > 0.25f;
        int rw = exact_raster(d.w), rh = exact_raster(d.h);
        if (!still && passing) {
            rw = exact_raster(box.w / moving);
            rh = exact_raster(box.h / moving);
        } else if (!still) {
            rw = stepped_raster(d.w);
            rh = stepped_raster(d.h);
        }
        const auto& tex = p_.textures.get(img.sprite.file, rw, rh);
        SDL_FRect at = d;
        if (std::abs(tex.w - d.w) <= 1 && std::abs(tex.h - d.h) <= 1) {
            // Copied one to one rather than stretched by a pixel.
            at.w = static_cast<float>(tex.w);
            at.h = static_cast<float>(tex.h);
        }
        copy_texture(p_.list, tex, nullptr, at, 0, SDL_FLIP_NONE, tint);
    }

    UiSystem& ui_;
    Paint& p_;
    const ScreenLayout& l_;
    long frame_;
    double now_;
};

}  // namespace

// A rimmed golden ring of dots round the button that keys and gamepads act on, breathing a
// little so it catches the eye; round buttons get a round ring, others a pill.
void draw_focus_ring(Engine& engine, Paint& p, const ScreenLayout& l) {
    SceneObject* f = engine.ui().focused();
    if (!f) return;
    const Rect r = engine.ui().rect_of(*f);
    const float breath =
        0.5f + 0.5f * static_cast<float>(std::sin(engine.time().unscaled_now() * 5));
    const float grow = 14 + 4 * breath;
    const PixelRect box =
        canvas_to_window(l, {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow});
    const float radius = std::min(box.w, box.h) / 2;
    const float straight_x = box.w - 2 * radius, straight_y = box.h - 2 * radius;
    const float perimeter = 2 * (straight_x + straight_y) + 2 * 3.14159265f * radius;
    const float dot = std::max(2.0f, 7 * l.pixels_per_unit);
    const int n = std::max(12, static_cast<int>(perimeter / (dot * 0.8f)));
    // A point `t` of the way round the pill, clockwise from the left end of its top edge.
    const float cx0 = box.x + radius, cx1 = box.x + box.w - radius;
    const float cy0 = box.y + radius, cy1 = box.y + box.h - radius;
    const float quarter = 3.14159265f * radius / 2;
    const struct {
        bool arc;
        float length;
        Vec2 from, to;  // an edge's ends, or an arc's centre and its angles in degrees
    } legs[] = {
        {false, straight_x, {cx0, box.y}, {cx1, box.y}},
        {true, quarter, {cx1, cy0}, {-90, 0}},
        {false, straight_y, {box.x + box.w, cy0}, {box.x + box.w, cy1}},
        {true, quarter, {cx1, cy1}, {0, 90}},
        {false, straight_x, {cx1, box.y + box.h}, {cx0, box.y + box.h}},
        {true, quarter, {cx0, cy1}, {90, 180}},
        {false, straight_y, {box.x, cy1}, {box.x, cy0}},
        {true, quarter, {cx0, cy0}, {180, 270}},
    };
    auto at = [&](float t) -> Vec2 {
        float d = t * perimeter;
        for (const auto& leg : legs) {
            if (d > leg.length) {
                d -= leg.length;
                continue;
            }
            const float k = leg.length > 0 ? d / leg.length : 0;
            if (!leg.arc) return leg.from + (leg.to - leg.from) * k;
            const float a = (leg.to.x + (leg.to.y - leg.to.x) * k) * 3.14159265f / 180;
            return leg.from + Vec2{std::cos(a), std::sin(a)} * radius;
        }
        return {cx0, box.y};
    };
    for (int pass = 0; pass < 2; ++pass) {
        const float size = pass == 0 ? dot * 1.6f : dot;
        const Color c = pass == 0 ? Color{0.14f, 0.14f, 0.23f, 0.9f} : Color{1, 0.85f, 0.3f, 1};
        for (int i = 0; i < n; ++i) {
            const Vec2 q = at(static_cast<float>(i) / static_cast<float>(n));
            fill_rounded(p, {q.x - size / 2, q.y - size / 2, size, size}, size / 2, c);
        }
    }
}

void draw_ui(Engine& engine, Paint& p, const ScreenLayout& layout) {
    ui_painter painter(engine, p, layout);
    // Kept from frame to frame, so that a frame's drawing asks for no memory.
    static thread_local std::vector<SceneObject*> order;
    engine.ui().fill_draw_order(order);
    for (SceneObject* obj : order) painter.element(*obj);
    p.list.set_clip(std::nullopt);
    draw_focus_ring(engine, p, layout);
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
