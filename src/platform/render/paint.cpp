/*
 * Turns pictures, rounded boxes and labels into commands on the frame's DrawList; nothing reaches
 * the screen from here. Boxes and labels fetch a texture from the shape or text cache and go
 * through the first copy_texture(), which drops invisible copies and picks the blend mode. The
 * overload for cached pictures first decides whether their split parts may be used, then takes the
 * same path.
 */
#include "platform/render/paint.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/label.h"

namespace wingle {

// The size comes from the rounded edges and is not rounded itself: 0.4 to 2.6 becomes 0 to 3,
// three pixels wide, where rounding the width of 2.2 would give two.
SDL_FRect snapped(float x0, float y0, float x1, float y1) {
    const float l = std::round(x0), t = std::round(y0);
    return {l, t, std::round(x1) - l, std::round(y1) - t};
}

void copy_texture(DrawList& list, SDL_Texture* tex, bool opaque, const SDL_Rect* src,
                  const SDL_FRect& dst, double degrees, SDL_RendererFlip flip, Color tint,
                  const std::vector<TexturePart>* parts) {
    if (!tex || tint.a <= 0 || dst.w <= 0 || dst.h <= 0) return;
    // An opaque picture drawn unrotated needs no blending, which the software renderer copies
    // several times faster.
    const bool plain = opaque && tint.a >= 1 && degrees == 0;
    // A plain copy blends nowhere, so it goes whole and the parts are left out.
    list.copy(tex, src, dst, degrees, flip,
              {to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), to_byte(tint.a)},
              plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, plain ? nullptr : parts);
}

void copy_texture(DrawList& list, const TextureCache::Texture& tex, const SDL_Rect* src,
                  const SDL_FRect& dst, double degrees, SDL_RendererFlip flip, Color tint) {
    // The parts fit only the whole picture at its own size on whole pixels; at x 10.5, or
    // stretched, it goes as a single copy.
    const bool one_to_one = !src && dst.w == static_cast<float>(tex.w) &&
                            dst.h == static_cast<float>(tex.h) && dst.x == std::round(dst.x) &&
                            dst.y == std::round(dst.y);
    const bool split =
        !tex.parts.empty() && one_to_one && degrees == 0 && flip == SDL_FLIP_NONE && tint.a >= 1;
    copy_texture(list, tex.texture, tex.opaque, src, dst, degrees, flip, tint,
                 split ? &tex.parts : nullptr);
}

void fill_rounded(Paint& p, const PixelRect& r, float radius_px, Color c) {
    if (c.a <= 0) return;
    const SDL_FRect d = snapped(r.x, r.y, r.x + r.w, r.y + r.h);
    // The radius is capped at half the shorter side: a 40 by 12 box asked for 10 gets 6.
    const int radius = static_cast<int>(std::lround(std::min(radius_px, std::min(d.w, d.h) / 2)));
    if (radius <= 0) {
        p.list.fill(d, {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)});
        return;
    }
    // Passed as not opaque, so the smooth edge blends with what lies behind even when the colour
    // is solid.
    SDL_Texture* t = p.shapes.rounded_rect(static_cast<int>(d.w), static_cast<int>(d.h), radius);
    copy_texture(p.list, t, false, nullptr, d, 0, SDL_FLIP_NONE, c);
}

namespace {

Color shaded(Color c, float shade, float alpha) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha};
}

}  // namespace

void draw_label(Paint& p, const Label& label, const PixelRect& box, float scale, float alpha,
                float shade, float zoom) {
    if (label.text.empty() || alpha <= 0) return;
    const int px = static_cast<int>(std::lround(label.font_size * scale));
    // The floor keeps the divisions by zoom finite. Text wraps at the unzoomed width: a 300 pixel
    // box at zoom 1.5 wraps at 200, which fills 300 once drawn.
    zoom = zoom > 0.01f ? zoom : 0.01f;
    const int wrap_px = label.wrap ? std::max(1, static_cast<int>(box.w / zoom)) : 0;
    const TextCache::Text* fill = p.texts.get(label.text, px, wrap_px, label.align);
    if (!fill) return;
    const bool outlined = label.outline.a > 0 && label.outline_width > 0;
    const int outline_px =
        outlined ? std::max(1, static_cast<int>(std::lround(label.outline_width * scale))) : 0;
    const TextCache::Text* rim =
        outlined ? p.texts.get(label.text, px, wrap_px, label.align, outline_px) : nullptr;

    // A single line that is wider than its box shrinks to fit rather than spill.
    const float full_w = static_cast<float>(fill->w + 2 * outline_px) * zoom;
    // A 200 pixel line in a 150 pixel box is drawn at 0.75 of its zoomed size, outline included.
    const float fit = zoom * ((!label.wrap && full_w > box.w && box.w > 0) ? box.w / full_w : 1.0f);
    const float w = static_cast<float>(fill->w) * fit, h = static_cast<float>(fill->h) * fit;
    const float o = static_cast<float>(outline_px) * fit;
    float x = box.x + (box.w - w) / 2;
    if (!label.wrap && label.align == text_align::left) x = box.x + o;
    if (!label.wrap && label.align == text_align::right) x = box.x + box.w - w - o;
    const float y = box.y + (box.h - h) / 2;

    auto put = [&](const TextCache::Text& t, float dx, float dy, float grow, Color c) {
        // The rim starts its own scaled width further up and left, so it surrounds the fill.
        const float l = std::round(x + dx - grow), tp = std::round(y + dy - grow);
        const SDL_FRect d{l, tp, std::round(static_cast<float>(t.w) * fit),
                          std::round(static_cast<float>(t.h) * fit)};
        copy_texture(p.list, t.texture, false, nullptr, d, 0, SDL_FLIP_NONE, c);
    };
    if (label.shadow.a > 0) {
        // The offset's y points up while screen y grows downwards, hence the minus.
        const float sx = label.shadow_offset.x * scale, sy = -label.shadow_offset.y * scale;
        // With an outline the shadow takes the rim's shape. It is drawn first and the fill last,
        // so each covers the one before.
        put(rim ? *rim : *fill, sx, sy, rim ? o : 0, shaded(label.shadow, 1, alpha));
    }
    if (rim) put(*rim, 0, 0, o, shaded(label.outline, shade, alpha));
    put(*fill, 0, 0, 0, shaded(label.color, shade, alpha));
}

}  // namespace wingle
