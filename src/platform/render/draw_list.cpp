/*
 * Records a frame's drawing as a list of commands and later plays it back through SDL. The
 * recording calls append to the list, except that a clip straight after a clip takes its place. A
 * clip holds for the commands after it, so their order is part of the meaning. Equality, bounds
 * and the one-to-one test let a caller compare two lists, find the pixels a command may touch and
 * tell whether it can be drawn in cut pieces. Colour and blend stay set on the renderer and the
 * textures between calls, so fills and copies set their own first.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wingle {
namespace {

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool same(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// What is compared depends on the kind: a clip that is off ignores its rectangle, and a copy
// without has_src ignores src. Textures are compared by pointer, so new pixels behind the same
// pointer count as no change.
bool operator==(const DrawList::command& a, const DrawList::command& b) {
    if (a.kind != b.kind || !same(a.color, b.color)) return false;
    switch (a.kind) {
        case DrawList::command::clear:
            return true;
        case DrawList::command::fill:
            return same(a.dst, b.dst) && a.blend == b.blend;
        case DrawList::command::clip:
            return a.has_clip == b.has_clip && (!a.has_clip || same(a.clip_rect, b.clip_rect));
        case DrawList::command::copy:
            return a.texture == b.texture && a.has_src == b.has_src &&
                   (!a.has_src || same(a.src, b.src)) && same(a.dst, b.dst) &&
                   a.degrees == b.degrees && a.flip == b.flip && a.blend == b.blend;
    }
    return false;
}

void DrawList::clear(SDL_Color c) {
    command cmd;
    cmd.kind = command::clear;
    cmd.color = c;
    commands_.push_back(cmd);
}

void DrawList::fill(const SDL_FRect& r, SDL_Color c) {
    command cmd;
    cmd.kind = command::fill;
    cmd.dst = r;
    cmd.color = c;
    // Alpha 255 hides what lies below, so blending is turned off, and Occlusion::plan takes that
    // as the sign that the fill covers. At alpha 254 it still blends and covers nothing.
    cmd.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    commands_.push_back(cmd);
}

// The source rectangle is copied into the command, so the caller's may go away after the call. The
// texture and the parts are kept as pointers and must live until the list has been drawn.
void DrawList::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
                    SDL_RendererFlip flip, SDL_Color mod, SDL_BlendMode blend,
                    const std::vector<TexturePart>* parts) {
    command cmd;
    cmd.kind = command::copy;
    cmd.texture = t;
    if (src) {
        cmd.has_src = true;
        cmd.src = *src;
    }
    cmd.dst = dst;
    cmd.degrees = degrees;
    cmd.flip = flip;
    cmd.color = mod;
    cmd.blend = blend;
    cmd.parts = parts;
    commands_.push_back(cmd);
}

void DrawList::set_clip(const std::optional<SDL_Rect>& r) {
    command cmd;
    cmd.kind = command::clip;
    if (r) {
        cmd.has_clip = true;
        cmd.clip_rect = *r;
    }
    // Setting the clip it already has adds nothing.
    if (!commands_.empty() && commands_.back().kind == command::clip) {
        // Nothing was drawn between the two clips, so the earlier one had no effect and can be
        // overwritten.
        commands_.back() = cmd;
        return;
    }
    commands_.push_back(cmd);
}

// The clip is taken off before and after, so none leaks in from the caller or out to it. A clip
// command before `from` is not applied. A `to` past the end stops at the end of the list.
void DrawList::issue(SDL_Renderer* r, size_t from, size_t to) const {
    SDL_RenderSetClipRect(r, nullptr);
    for (size_t i = from; i < to && i < commands_.size(); ++i) issue_one(r, commands_[i]);
    SDL_RenderSetClipRect(r, nullptr);
}

void DrawList::issue_one(SDL_Renderer* r, const command& c, const SDL_Rect* within) const {
    switch (c.kind) {
        case command::clear:
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(r);
            break;
        case command::fill:
            SDL_SetRenderDrawBlendMode(r, c.blend);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r, &c.dst);
            break;
        case command::clip:
            SDL_RenderSetClipRect(r, c.has_clip ? &c.clip_rect : nullptr);
            break;
        case command::copy:
            // The colour and alpha factors belong to the texture and last from one copy to the
            // next, so they are set again each time, even for plain white.
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.parts) {
                // Empty parts are left out; opaque ones need no blending.
                for (const TexturePart& p : *c.parts) {
                    // Each part lands at its own offset from the corner of dst and at its own
                    // size; the width, height, angle and flip of the command play no role here.
                    const SDL_FRect d{c.dst.x + static_cast<float>(p.rect.x),
                                      c.dst.y + static_cast<float>(p.rect.y),
                                      static_cast<float>(p.rect.w), static_cast<float>(p.rect.h)};
                    // A part that just touches an edge counts as outside: with `within` at y 100
                    // and 50 high, a part starting at y 150 is skipped.
                    if (within && (d.y >= static_cast<float>(within->y + within->h) ||
                                   d.y + d.h <= static_cast<float>(within->y) ||
                                   d.x >= static_cast<float>(within->x + within->w) ||
                                   d.x + d.w <= static_cast<float>(within->x)))
                        continue;
                    SDL_SetTextureBlendMode(c.texture,
                                            p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_RenderCopyF(r, c.texture, &p.rect, &d);
                }
                break;
            }
            SDL_SetTextureBlendMode(c.texture, c.blend);
            // The plain copy serves unturned, unflipped pictures. For the other one the null
            // centre makes SDL turn the picture about the middle of dst, which command_bounds
            // relies on.
            if (c.degrees == 0 && c.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(r, c.texture, c.has_src ? &c.src : nullptr, &c.dst);
            else
                SDL_RenderCopyExF(r, c.texture, c.has_src ? &c.src : nullptr, &c.dst, c.degrees,
                                  nullptr, c.flip);
            break;
    }
}

bool copies_one_to_one(const DrawList::command& c) {
    const SDL_FRect& d = c.dst;
    if (c.kind != DrawList::command::copy || c.degrees != 0 || c.flip != SDL_FLIP_NONE ||
        d.x != std::floor(d.x) || d.y != std::floor(d.y) || d.w != std::floor(d.w) ||
        d.h != std::floor(d.h))
        return false;
    // Parts are drawn at their own size whatever dst says, so whole-pixel positions are enough.
    if (c.parts) return true;
    int w = 0, h = 0;
    if (c.has_src) {
        w = c.src.w;
        h = c.src.h;
    } else if (SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0) {
        return false;
    }
    return static_cast<float>(w) == d.w && static_cast<float>(h) == d.h;
}

// A clear leaves dst empty, so callers take the whole output for it rather than ask here.
std::optional<SDL_Rect> command_bounds(const DrawList::command& c,
                                       const std::optional<SDL_Rect>& clip, int w, int h) {
    SDL_FRect f = c.dst;
    if (c.kind == DrawList::command::copy && c.degrees != 0) {
        const double rad = c.degrees * 3.14159265358979323846 / 180;
        const float cs = static_cast<float>(std::fabs(std::cos(rad)));
        const float sn = static_cast<float>(std::fabs(std::sin(rad)));
        // The upright box around the turned picture, kept on the same centre. A 100 x 20 picture
        // turned by 90 degrees gives a box 20 wide and 100 high, moved 40 right and 40 up.
        const float bw = c.dst.w * cs + c.dst.h * sn, bh = c.dst.w * sn + c.dst.h * cs;
        f = {c.dst.x + (c.dst.w - bw) / 2, c.dst.y + (c.dst.h - bh) / 2, bw, bh};
    }
    // A pixel more each side for rounding and smoothing.
    SDL_Rect r{static_cast<int>(std::floor(f.x)) - 1, static_cast<int>(std::floor(f.y)) - 1, 0, 0};
    // The right edge is rounded up before the left one is taken off, so fractions at both ends are
    // kept. With x 10.5 and width 20, the box runs from 9 to 32 and is 23 wide.
    r.w = static_cast<int>(std::ceil(f.x + f.w)) + 1 - r.x;
    r.h = static_cast<int>(std::ceil(f.y + f.h)) + 1 - r.y;
    const SDL_Rect screen{0, 0, w, h};
    SDL_Rect out;
    if (!SDL_IntersectRect(&r, &screen, &out)) return std::nullopt;
    if (clip && !SDL_IntersectRect(&out, &*clip, &out)) return std::nullopt;
    return out;
}

}  // namespace wingle
