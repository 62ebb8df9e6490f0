/*
 * Paints eligible copy commands straight into the pixels of the software renderer's output.
 * begin_frame chooses that output surface once per frame and leaves none when the setup does not
 * suit, and draw then declines every command. For each command, way_of picks a route from the
 * texture, tint, blend and scale mode. draw then locks the texture and hands it to put for
 * unscaled rows or to put_transformed for the rest. A false return means nothing was painted and
 * the caller still has to give the command to SDL.
 */
#include "platform/render/direct_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/pixel_rows.h"
#include "platform/render/transformed_copy.h"

namespace wingle {

// A failed query or a missing name counts as no, which keeps DirectDraw inactive.
bool draws_on_cpu(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && info.name &&
           std::strcmp(info.name, "software") == 0;
}

DirectDraw::DirectDraw(SDL_Renderer* r) : renderer_(r), on_cpu_(draws_on_cpu(r)) {}

namespace {

// ARGB8888 or RGB888: red, green and blue where our rows put them.
bool our_layout(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == 0xff0000u && f->Gmask == 0xff00u &&
           f->Bmask == 0xffu && (f->Amask == 0 || f->Amask == 0xff000000u);
}

}  // namespace

void DirectDraw::begin_frame() {
    // Cleared first, so every early return below leaves the whole frame to SDL.
    out_ = nullptr;
    drawn_ = 0;
    if (!on_cpu_ || SDL_GetRenderTarget(renderer_)) return;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    // Command coordinates are used as surface pixels unchanged, so a scale or a shifted viewport
    // would put the copies in the wrong place.
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0) return;
    SDL_Surface* s = offscreen_;
    if (!s) {
        SDL_Window* w = SDL_RenderGetWindow(renderer_);
        // The surface the software renderer draws a window into.
        s = w ? SDL_GetWindowSurface(w) : nullptr;
    }
    if (!s || !s->pixels || !our_layout(s->format)) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != s->w || h != s->h) return;
    out_ = s;
    // Without an alpha mask the top byte is dropped: 0xff336699 is stored as 0x00336699.
    keep_ = s->format->Amask ? 0xffffffffu : 0x00ffffffu;
}

// Fills only the size in `from`; draw adds the pixels and pitch once the texture is locked.
DirectDraw::way DirectDraw::way_of(const DrawList::command& c, source& from) const {
    if (c.kind != DrawList::command::copy) return way::sdl;
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(c.texture, &format, &access, &from.w, &from.h) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return way::sdl;
    // SDL keeps the whole destination of a source cut by the picture's edge, so it scales.
    if (c.has_src &&
        (c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > from.w || c.src.y + c.src.h > from.h))
        return way::sdl;
    // The row route has no tinting step, so a tinted copy can only go the one-pass way or to SDL.
    const bool untinted =
        c.color.r == 255 && c.color.g == 255 && c.color.b == 255 && c.color.a == 255;
    // With parts the command's blend mode is not looked at, since each part says itself whether it
    // is opaque.
    if (copies_one_to_one(c) && untinted &&
        (c.parts || c.blend == SDL_BLENDMODE_NONE || c.blend == SDL_BLENDMODE_BLEND))
        return way::rows;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    // A picture drawn in its parts is blended whole: its opaque parts blend to themselves.
    if (c.blend == SDL_BLENDMODE_BLEND && SDL_GetTextureScaleMode(c.texture, &scale) == 0 &&
        scale != SDL_ScaleModeNearest)
        return way::one_pass;
    return way::sdl;
}

bool DirectDraw::cuts_alike(const DrawList::command& c) const {
    source from;
    return out_ && way_of(c, from) != way::sdl;
}

void DirectDraw::put(const source& from, const SDL_Rect& src, int x, int y, const SDL_Rect& clip,
                     bool opaque) const {
    const SDL_Rect d{x, y, src.w, src.h};
    SDL_Rect seen;
    if (!SDL_IntersectRect(&d, &clip, &seen)) return;
    // Skips what the clip cut off: with src.x 10, x -3 and a clip starting at 0, seen.x is 0 and
    // reading starts at column 13.
    const uint8_t* in = from.pixels + static_cast<ptrdiff_t>(src.y + seen.y - y) * from.pitch +
                        static_cast<ptrdiff_t>(src.x + seen.x - x) * 4;
    auto* out = static_cast<uint8_t*>(out_->pixels) + static_cast<ptrdiff_t>(seen.y) * out_->pitch +
                static_cast<ptrdiff_t>(seen.x) * 4;
    for (int row = 0; row < seen.h; ++row) {
        auto* o = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(row) * out_->pitch);
        const auto* i =
            reinterpret_cast<const uint32_t*>(in + static_cast<ptrdiff_t>(row) * from.pitch);
        if (opaque)
            copy_row(o, i, seen.w, keep_);
        else
            blend_row(o, i, seen.w);
    }
}

void DirectDraw::put_transformed(const source& from, const DrawList::command& c,
                                 const SDL_Rect& clip) const {
    // Nowhere near the output: nothing to draw, and no whole pixel to place it at.
    constexpr float far = 1 << 24;
    // Written as a negated "all below" so that NaN, which fails every comparison, returns here
    // too; converting it to int would be undefined.
    if (!(std::fabs(c.dst.x) < far && std::fabs(c.dst.y) < far && std::fabs(c.dst.w) < far &&
          std::fabs(c.dst.h) < far))
        return;
    // Placed and sized in whole pixels as SDL places its copies, so they stay where they were.
    const auto whole = [](float f) { return static_cast<float>(static_cast<int>(f)); };
    transformed_copy t;
    t.src = c.has_src ? c.src : SDL_Rect{0, 0, from.w, from.h};
    // The cast drops the fraction towards zero: 2.7 becomes 2 and -0.5 becomes 0.
    t.dst = {whole(c.dst.x), whole(c.dst.y), whole(c.dst.w), whole(c.dst.h)};
    t.degrees = c.degrees;
    t.flip = c.flip;
    t.mod = c.color;
    draw_transformed_copy(
        {reinterpret_cast<const uint32_t*>(from.pixels), from.pitch, from.w, from.h},
        {static_cast<uint32_t*>(out_->pixels), out_->pitch, out_->w, out_->h}, t, clip);
}

bool DirectDraw::draw(const DrawList::command& c, const SDL_Rect* clip) const {
    source from;
    const way w = out_ ? way_of(c, from) : way::sdl;
    if (w == way::sdl) return false;
    void* pixels = nullptr;
    // The software renderer hands a streaming picture's own pixels, without a copy.
    if (SDL_RenderFlush(renderer_) != 0 ||
        SDL_LockTexture(c.texture, nullptr, &pixels, &from.pitch) != 0)
        return false;
    from.pixels = static_cast<const uint8_t*>(pixels);
    const SDL_Rect whole{0, 0, out_->w, out_->h};
    SDL_Rect within = whole;
    // A clip wholly outside the output becomes an empty area: nothing is painted, yet the command
    // still counts as drawn and SDL does not get it.
    if (clip && !SDL_IntersectRect(clip, &whole, &within)) within = {0, 0, 0, 0};
    if (w == way::one_pass) {
        put_transformed(from, c, within);
    } else {
        const int x = static_cast<int>(c.dst.x), y = static_cast<int>(c.dst.y);
        // Parts keep their place within the picture: one at (5, 7) of a picture drawn at (100, 50)
        // lands at (105, 57).
        if (c.parts) {
            for (const TexturePart& p : *c.parts)
                put(from, p.rect, x + p.rect.x, y + p.rect.y, within, p.opaque);
        } else {
            const SDL_Rect src = c.has_src ? c.src : SDL_Rect{0, 0, from.w, from.h};
            put(from, src, x, y, within, c.blend == SDL_BLENDMODE_NONE);
        }
    }
    // Both routes end here, so each successful lock is released before the texture is used again.
    SDL_UnlockTexture(c.texture);
    ++drawn_;
    return true;
}

}  // namespace wingle
