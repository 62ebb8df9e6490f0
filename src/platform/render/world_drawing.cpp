#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/paint.h"
#include "platform/render/particle_system.h"
#include "platform/render/raster_size.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/label.h"

namespace wingle {
namespace {

struct world_item {
    int order;
    float z;
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
    const WorldText* text = nullptr;
    size_t index = 0;  // in the order found, which breaks ties
};

bool is_unit(float s) {
    return std::abs(std::abs(s) - 1) < 1e-4f;
}

bool outside(const WorldView& v, Vec2 centre_px, float radius_px) {
    const auto& r = v.viewport;
    return centre_px.x + radius_px < r.x || centre_px.x - radius_px > r.x + r.w ||
           centre_px.y + radius_px < r.y || centre_px.y - radius_px > r.y + r.h;
}

class world_painter {
  public:
    world_painter(Paint& p, const WorldView& v) : p_(p), v_(v) {}

    void sprite(const SpriteRenderer& r) {
        const SceneObject& obj = r.object();
        const Vec3 wp = obj.drawn_position();
        const Vec2 scale = obj.world_scale();
        const Vec2 at = wp.xy() + v_.camera * r.parallax;
        const float w = std::abs(r.size.x * scale.x), h = std::abs(r.size.y * scale.y);
        if (w <= 0 || h <= 0) return;
        const float wpx = w * v_.pixels_per_unit, hpx = h * v_.pixels_per_unit;
        // A sprite at its own scale keeps one raster; one that is being scaled takes steps.
        const bool still = is_unit(scale.x) && is_unit(scale.y);
        // Tiles are at least as wide as their step, so neighbours copied at the raster's own size
        // never leave a gap.
        const int raster_w = r.tile_width > 0 ? covering_raster(wpx) : exact_raster(wpx);
        const auto& tex =
            still ? p_.textures.get(r.sprite.file, raster_w, exact_raster(hpx))
                  : p_.textures.get(r.sprite.file, stepped_raster(wpx), stepped_raster(hpx));
        int flip = SDL_FLIP_NONE;
        if (r.flip_x != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
        if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
        const float degrees = obj.drawn_rotation();
        if (r.tile_width <= 0) {
            quad(tex, nullptr, at, wpx, hpx, degrees, static_cast<SDL_RendererFlip>(flip), r.color);
        } else if (r.parallax != 0) {
            endless_row(tex, at, w, h, static_cast<SDL_RendererFlip>(flip), r.color);
        } else {
            row(tex, at, w, h, r.tile_width * std::abs(scale.x), degrees,
                static_cast<SDL_RendererFlip>(flip), r.color);
        }
    }

    void particles(const ParticleSystem& ps) {
        const auto& s = ps.settings;
        if (!s.sprite) return;
        const float biggest = std::max(s.size_start, s.size_end) * v_.pixels_per_unit;
        const int raster = stepped_raster(biggest);
        const auto& tex = p_.textures.get(s.sprite.file, raster, raster);
        const Vec2 origin = s.world_space ? Vec2{} : ps.object().drawn_position().xy();
        for (const Particle& pt : ps.particles()) {
            const float size = ps.size_of(pt) * v_.pixels_per_unit;
            const float a = ps.alpha_of(pt);
            if (size < 0.5f || a <= 0) continue;
            const Vec2 c = v_.to_pixels(origin + pt.position);
            if (outside(v_, c, size)) continue;
            const SDL_FRect d{c.x - size / 2, c.y - size / 2, size, size};
            copy_texture(p_.list, tex, nullptr, d, -pt.rotation, SDL_FLIP_NONE,
                         {pt.color.r, pt.color.g, pt.color.b, a});
        }
    }

    void text(const WorldText& t) {
        const SceneObject& obj = t.object();
        Label l;
        l.text = t.text;
        l.font_size = t.size;
        l.color = {t.color.r, t.color.g, t.color.b, 1};
        l.outline = {t.outline.r, t.outline.g, t.outline.b, t.outline.a > 0 ? 1.0f : 0.0f};
        l.outline_width = t.outline_width;
        l.shadow = {0, 0, 0, 0.3f};
        l.shadow_offset = {0, -t.size * 0.06f};
        const Vec2 c = v_.to_pixels(obj.drawn_position().xy());
        const float ppu = v_.pixels_per_unit;
        const PixelRect box{c.x - 10 * ppu, c.y - t.size * ppu, 20 * ppu, 2 * t.size * ppu};
        draw_label(p_, l, box, ppu, t.color.a, 1, std::abs(obj.world_scale().y));
    }

  private:
    void quad(const TextureCache::Texture& tex, const SDL_Rect* src, Vec2 centre, float wpx,
              float hpx, float degrees, SDL_RendererFlip flip, Color tint) {
        const Vec2 c = v_.to_pixels(centre);
        if (outside(v_, c, 0.71f * std::max(wpx, hpx) + 1)) return;
        // A raster made for this size is copied one to one: a pixel more or less would make the
        // software renderer stretch it every frame.
        if (!src && std::abs(static_cast<float>(tex.w) - wpx) <= 1 &&
            std::abs(static_cast<float>(tex.h) - hpx) <= 1) {
            wpx = static_cast<float>(tex.w);
            hpx = static_cast<float>(tex.h);
        }
        SDL_FRect d{c.x - wpx / 2, c.y - hpx / 2, wpx, hpx};
        if (degrees == 0) {
            d.x = std::round(d.x);
            d.y = std::round(d.y);
        }
        copy_texture(p_.list, tex, src, d, -degrees, flip, tint);
    }

    // `length` world units of the picture repeated every `w`, centred on the object; the last
    // tile is cut where the row ends.
    void row(const TextureCache::Texture& tex, Vec2 centre, float w, float h, float length,
             float degrees, SDL_RendererFlip flip, Color tint) {
        const int n = std::max(1, static_cast<int>(std::ceil(length / w - 1e-3f)));
        const Vec2 axis = rotate({1, 0}, degrees);
        const float ppu = v_.pixels_per_unit;
        for (int i = 0; i < n; ++i) {
            const float from = -length / 2 + w * static_cast<float>(i);
            const float part = std::min(w, length / 2 - from);
            const float mid = from + part / 2;
            const Vec2 c = centre + axis * mid;
            if (part >= w - 1e-4f) {
                if (degrees == 0) {
                    // Neighbouring tiles share their snapped edge, so no seam shows.
                    const Vec2 left = v_.to_pixels(centre + Vec2{from, 0});
                    const Vec2 right = v_.to_pixels(centre + Vec2{from + w, 0});
                    if (right.x < v_.viewport.x || left.x > v_.viewport.x + v_.viewport.w) continue;
                    copy_texture(
                        p_.list, tex, nullptr,
                        tile_rect(tex, left.x, left.y - h * ppu / 2, right.x, left.y + h * ppu / 2),
                        0, flip, tint);
                } else {
                    quad(tex, nullptr, c, w * ppu, h * ppu, degrees, flip, tint);
                }
                continue;
            }
            const float f = part / w;
            SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tex.w * f))), tex.h};
            if (flip & SDL_FLIP_HORIZONTAL) src.x = tex.w - src.w;
            quad(tex, &src, c, part * ppu, h * ppu, degrees, flip, tint);
        }
    }

    // A distant layer never runs out: tiles every `w` units across whatever the camera shows.
    void endless_row(const TextureCache::Texture& tex, Vec2 at, float w, float h,
                     SDL_RendererFlip flip, Color tint) {
        const float left = v_.camera.x - v_.half_width() - w,
                    right = v_.camera.x + v_.half_width() + w;
        const float first = at.x + std::floor((left - at.x) / w) * w;
        const float ppu = v_.pixels_per_unit;
        for (float x = first; x < right; x += w) {
            const Vec2 l = v_.to_pixels({x - w / 2, at.y}), r = v_.to_pixels({x + w / 2, at.y});
            if (r.x < v_.viewport.x || l.x > v_.viewport.x + v_.viewport.w) continue;
            copy_texture(p_.list, tex, nullptr,
                         tile_rect(tex, l.x, l.y - h * ppu / 2, r.x, l.y + h * ppu / 2), 0, flip,
                         tint);
        }
    }

    // A tile's snapped rectangle at the raster's own size when that is a pixel more at most: a
    // copy one to one, overlapping the next tile by that pixel, instead of a scaled one.
    static SDL_FRect tile_rect(const TextureCache::Texture& tex, float x0, float y0, float x1,
                               float y1) {
        SDL_FRect d = snapped(x0, y0, x1, y1);
        const auto tw = static_cast<float>(tex.w), th = static_cast<float>(tex.h);
        if (d.w <= tw && d.w >= tw - 1 && std::abs(d.h - th) <= 1) {
            d.w = tw;
            d.h = th;
        }
        return d;
    }

    Paint& p_;
    const WorldView& v_;
};

}  // namespace

void draw_world(Engine& engine, Paint& p, const WorldView& view, world_layer layer) {
    const bool over = layer == world_layer::over_ui;
    // Kept from frame to frame, so that a frame's drawing asks for no memory.
    static thread_local std::vector<world_item> items;
    items.clear();
    if (!over) {
        engine.each<SpriteRenderer>([&](SpriteRenderer* r) {
            if (r->enabled && r->sprite && r->color.a > 0)
                items.push_back({r->sorting_order, r->object().world_position().z, r, nullptr});
        });
        engine.each<WorldText>([&](WorldText* t) {
            if (t->enabled && !t->text.empty() && t->color.a > 0)
                items.push_back(
                    {t->sorting_order, t->object().world_position().z, nullptr, nullptr, t});
        });
    }
    engine.each<ParticleSystem>([&](ParticleSystem* ps) {
        if (ps->enabled && !ps->particles().empty() && ps->settings.over_ui == over)
            items.push_back(
                {ps->settings.sorting_order, ps->object().world_position().z, nullptr, ps});
    });
    for (size_t i = 0; i < items.size(); ++i) items[i].index = i;
    // Lower orders first, then lower z; equal ones keep their creation order (as a stable sort
    // would, without the buffer that std::stable_sort asks for).
    std::sort(items.begin(), items.end(), [](const world_item& a, const world_item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z < b.z;
        return a.index < b.index;
    });
    const SDL_Rect clip{static_cast<int>(view.viewport.x), static_cast<int>(view.viewport.y),
                        static_cast<int>(std::lround(view.viewport.w)),
                        static_cast<int>(std::lround(view.viewport.h))};
    p.list.set_clip(clip);
    world_painter painter(p, view);
    for (auto& it : items) {
        if (it.sprite)
            painter.sprite(*it.sprite);
        else if (it.text)
            painter.text(*it.text);
        else
            painter.particles(*it.particles);
    }
    p.list.set_clip(std::nullopt);
}

}  // namespace wingle
