/*
 * Records a frame's drawing as a list of commands, then puts it on the renderer with as little
 * drawing as it can. FrameCache compares each list with the previous one, command by command, and
 * gathers the places that differ. If they are few, it replays the list inside those places alone,
 * over pixels that still show the last frame: the output itself on the software renderer, a target
 * texture elsewhere. Otherwise it replays the whole list.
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

// Compares just the fields that the kind uses. Textures are compared by address, not by their
// pixels.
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
    // An opaque fill looks the same without blending and costs less.
    cmd.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    commands_.push_back(cmd);
}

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
    // Only the pointer is kept, so the vector must outlive every replay of this list.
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
        // A clip affects only what follows it, so one directly followed by another has no effect
        // and can be replaced.
        commands_.back() = cmd;
        return;
    }
    commands_.push_back(cmd);
}

// Starts and ends with no clip, so none leaks in from earlier drawing or out to later drawing. A
// `to` past the end is cut to the list's size.
void DrawList::issue(SDL_Renderer* r, size_t from, size_t to) const {
    SDL_RenderSetClipRect(r, nullptr);
    for (size_t i = from; i < to && i < commands_.size(); ++i) issue_one(r, commands_[i]);
    SDL_RenderSetClipRect(r, nullptr);
}

void DrawList::issue_one(SDL_Renderer* r, const command& c) const {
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
            // Colour and alpha mods stay on the texture between draws, so they are set for every
            // copy.
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.parts) {
                // Empty parts are left out; opaque ones need no blending.
                for (const TexturePart& p : *c.parts) {
                    SDL_SetTextureBlendMode(c.texture,
                                            p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    // Parts are drawn at their own size, and only the corner of `dst` counts: a
                    // 20x8 part at (10, 5) with `dst` at (100, 50) lands at (110, 55). Source
                    // rectangle, rotation, flip and the command's blend mode play no role here.
                    const SDL_FRect d{c.dst.x + static_cast<float>(p.rect.x),
                                      c.dst.y + static_cast<float>(p.rect.y),
                                      static_cast<float>(p.rect.w), static_cast<float>(p.rect.h)};
                    SDL_RenderCopyF(r, c.texture, &p.rect, &d);
                }
                break;
            }
            SDL_SetTextureBlendMode(c.texture, c.blend);
            if (c.degrees == 0 && c.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(r, c.texture, c.has_src ? &c.src : nullptr, &c.dst);
            else
                SDL_RenderCopyExF(r, c.texture, c.has_src ? &c.src : nullptr, &c.dst, c.degrees,
                                  nullptr, c.flip);
            break;
    }
}

FrameCache::FrameCache(SDL_Renderer* r, Uint32 format) : renderer_(r), format_(format) {
    SDL_RendererInfo info{};
    // The software renderer draws into a surface that keeps its pixels from frame to frame; other
    // renderers may lose theirs after presenting.
    retained_ =
        SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

FrameCache::~FrameCache() {
    drop();
}

// The flag goes with the texture, so a new one is never taken to hold the last frame. Destroying a
// renderer frees its textures too, so the cache must go first.
void FrameCache::drop() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    target_holds_last_ = false;
}

namespace {

// What a command may touch on the output, clipped.
std::optional<SDL_Rect> bounds_of(const DrawList::command& c, const std::optional<SDL_Rect>& clip,
                                  int w, int h) {
    SDL_FRect f = c.dst;
    if (c.kind == DrawList::command::copy && c.degrees != 0) {
        const double rad = c.degrees * 3.14159265358979323846 / 180;
        const float cs = static_cast<float>(std::fabs(std::cos(rad)));
        const float sn = static_cast<float>(std::fabs(std::sin(rad)));
        // The upright box around the turned rectangle, about the same centre that SDL turns it on.
        // A 100x20 rectangle at (0, 0) turned by 90 degrees gives a 20x100 box at (40, -40).
        const float bw = c.dst.w * cs + c.dst.h * sn, bh = c.dst.w * sn + c.dst.h * cs;
        f = {c.dst.x + (c.dst.w - bw) / 2, c.dst.y + (c.dst.h - bh) / 2, bw, bh};
    }
    // A pixel more each side for rounding and smoothing.
    SDL_Rect r{static_cast<int>(std::floor(f.x)) - 1, static_cast<int>(std::floor(f.y)) - 1, 0, 0};
    // From x = 10.4 with width 5, the box runs from 9 up to 17, so 8 pixels wide.
    r.w = static_cast<int>(std::ceil(f.x + f.w)) + 1 - r.x;
    r.h = static_cast<int>(std::ceil(f.y + f.h)) + 1 - r.y;
    const SDL_Rect screen{0, 0, w, h};
    SDL_Rect out;
    if (!SDL_IntersectRect(&r, &screen, &out)) return std::nullopt;
    if (clip && !SDL_IntersectRect(&out, &*clip, &out)) return std::nullopt;
    return out;
}

long area_of(const std::vector<SDL_Rect>& rects) {
    long a = 0;
    for (const SDL_Rect& r : rects) a += static_cast<long>(r.w) * r.h;
    return a;
}

// Places that overlap or nearly touch become one, and no more than a few are kept.
void merge(std::vector<SDL_Rect>& rects) {
    constexpr int near = 16;
    constexpr size_t most = 6;
    // The search starts over after each union, because the larger rectangle may now reach one that
    // was passed before. Each union removes an entry, so it ends.
    bool again = true;
    while (again) {
        again = false;
        for (size_t i = 0; i < rects.size() && !again; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const SDL_Rect grown{rects[i].x - near, rects[i].y - near, rects[i].w + 2 * near,
                                     rects[i].h + 2 * near};
                // Gaps under 16 pixels are closed. With more than six places, the first two are
                // joined however far apart they are.
                if (rects.size() > most || SDL_HasIntersection(&grown, &rects[j])) {
                    SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
                    rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
                    again = true;
                    break;
                }
            }
        }
    }
}

}  // namespace

// False means the frame must be drawn whole, and `changed_` is then not to be used. True with an
// empty `changed_` means that nothing differs.
bool FrameCache::find_changes(const DrawList& list, int w, int h) {
    changed_.clear();
    const auto& cmds = list.commands();
    // Commands are paired by position, so lists of different lengths cannot be compared.
    if (cmds.size() != last_.size()) return false;
    std::optional<SDL_Rect> clip;
    for (size_t i = 0; i < cmds.size(); ++i) {
        const DrawList::command& now = cmds[i];
        const DrawList::command& was = last_[i];
        if (now.kind == DrawList::command::clip && now.has_clip) clip = now.clip_rect;
        if (now.kind == DrawList::command::clip && !now.has_clip) clip.reset();
        if (now == was) continue;
        // A changed clip or clear may affect the whole frame. Since any clip difference ends here,
        // the clip tracked above holds for both lists.
        if (now.kind != was.kind || now.kind == DrawList::command::clip ||
            now.kind == DrawList::command::clear)
            return false;
        // Something that moved must be drawn at its new place and wiped from its old one.
        for (const DrawList::command* c : {&now, &was}) {
            if (auto b = bounds_of(*c, clip, w, h)) changed_.push_back(*b);
        }
    }
    merge(changed_);
    // Drawing most of the frame by parts costs more than drawing it whole.
    return area_of(changed_) * 2 <= static_cast<long>(w) * h;
}

// Replays the list in order, unchanged commands included, because what lies under and over a
// change must be drawn again too. Returns how many commands it drew.
size_t FrameCache::draw_within(const DrawList& list, const SDL_Rect& area) const {
    size_t drawn = 0;
    std::optional<SDL_Rect> clip;
    for (const DrawList::command& c : list.commands()) {
        if (c.kind == DrawList::command::clip) {
            clip = c.has_clip ? std::optional<SDL_Rect>(c.clip_rect) : std::nullopt;
            continue;
        }
        SDL_Rect at = area;
        if (clip && !SDL_IntersectRect(&area, &*clip, &at)) continue;
        if (c.kind == DrawList::command::clear) {
            // A clear ignores the clip: it is a fill of the place.
            SDL_RenderSetClipRect(renderer_, nullptr);
            // Without blending, the clear's colour replaces what was there, whatever its alpha.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer_, &at);
            ++drawn;
            continue;
        }
        const auto b = bounds_of(c, clip, w_, h_);
        if (!b || !SDL_HasIntersection(&*b, &at)) continue;
        // Clipping to the place keeps a command that reaches beyond it from blending a second time
        // over pixels that are already right.
        SDL_RenderSetClipRect(renderer_, &at);
        list.issue_one(renderer_, c);
        ++drawn;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return drawn;
}

// On true, the renderer draws into the picture until the caller sets the target back. A failure is
// remembered, so later frames do not try again.
bool FrameCache::use_picture(int w, int h) {
    if (unsupported_) return false;
    if (!target_) {
        target_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target_) {
            unsupported_ = true;
            return false;
        }
        // The picture must replace the output when copied, not blend with it.
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        target_holds_last_ = false;
    }
    if (SDL_SetRenderTarget(renderer_, target_) != 0) {
        unsupported_ = true;
        drop();
        return false;
    }
    return true;
}

void FrameCache::submit(const DrawList& list) {
    const auto& cmds = list.commands();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != w_ || h != h_) {
        // Neither the picture nor the old output fits the new size, so the next drawing is a whole
        // one.
        drop();
        output_holds_last_ = false;
        w_ = w;
        h_ = h;
    }
    const bool holds_last = retained_ ? output_holds_last_ : target_holds_last_;
    const bool few_changes = find_changes(list, w, h);
    drawn_ = 0;
    if (retained_) {
        if (holds_last && few_changes) {
            for (const SDL_Rect& r : changed_) drawn_ += draw_within(list, r);
        } else {
            list.issue(renderer_, 0, cmds.size());
            drawn_ = cmds.size();
        }
        output_holds_last_ = true;
    } else if (few_changes && use_picture(w, h)) {
        // Still enough to be worth keeping a picture of.
        if (target_holds_last_) {
            for (const SDL_Rect& r : changed_) drawn_ += draw_within(list, r);
        } else {
            list.issue(renderer_, 0, cmds.size());
            drawn_ = cmds.size();
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        target_holds_last_ = true;
    } else {
        list.issue(renderer_, 0, cmds.size());
        drawn_ = cmds.size();
        // This frame went straight to the output, so the picture is now a frame behind.
        target_holds_last_ = false;
    }
    // A command drawn in several places counts once for each, so `drawn_` can exceed the list: 12
    // drawn out of 10 gives 0, not a wrapped unsigned number.
    cached_count_ = cmds.size() > drawn_ ? cmds.size() - drawn_ : 0;
    // Kept after whole draws too, as the next frame is compared with it.
    last_.assign(cmds.begin(), cmds.end());
}

}  // namespace wingle
