#include "platform/render/draw_list.h"

#include <algorithm>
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

// Only a long enough stable start is worth a cache of its own.
constexpr size_t min_cached = 3;

}  // namespace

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
    cmd.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    commands_.push_back(cmd);
}

void DrawList::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
                    SDL_RendererFlip flip, SDL_Color mod, SDL_BlendMode blend) {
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
        commands_.back() = cmd;
        return;
    }
    commands_.push_back(cmd);
}

void DrawList::issue(SDL_Renderer* r, size_t from, size_t to) const {
    SDL_RenderSetClipRect(r, nullptr);
    for (size_t i = from; i < to && i < commands_.size(); ++i) {
        const command& c = commands_[i];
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
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_SetTextureBlendMode(c.texture, c.blend);
                if (c.degrees == 0 && c.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(r, c.texture, c.has_src ? &c.src : nullptr, &c.dst);
                else
                    SDL_RenderCopyExF(r, c.texture, c.has_src ? &c.src : nullptr, &c.dst, c.degrees,
                                      nullptr, c.flip);
                break;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

FrameCache::~FrameCache() {
    drop();
}

void FrameCache::drop() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    cached_.clear();
    cached_count_ = 0;
}

bool FrameCache::cache_matches(const DrawList& list) const {
    const auto& cmds = list.commands();
    return target_ && cached_count_ > 0 && cached_count_ <= cmds.size() &&
           std::equal(cached_.begin(), cached_.end(), cmds.begin());
}

bool FrameCache::rebuild(const DrawList& list, size_t count, int w, int h) {
    if (!target_ || w != w_ || h != h_) {
        if (target_) SDL_DestroyTexture(target_);
        target_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        w_ = w;
        h_ = h;
        if (!target_) {
            unsupported_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, target_) != 0) {
        unsupported_ = true;
        drop();
        return false;
    }
    list.issue(renderer_, 0, count);
    SDL_SetRenderTarget(renderer_, nullptr);
    const auto& cmds = list.commands();
    cached_.assign(cmds.begin(), cmds.begin() + static_cast<ptrdiff_t>(count));
    cached_count_ = count;
    return true;
}

void FrameCache::submit(const DrawList& list) {
    const auto& cmds = list.commands();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != w_ || h != h_) drop();
    // How much of this frame is the same as the last one.
    const size_t stable = static_cast<size_t>(
        std::mismatch(cmds.begin(), cmds.end(), last_.begin(), last_.end()).first - cmds.begin());
    // Only what held still over the last two frames is cached, so a scene that stops for a frame
    // now and then (physics steps and frames do not line up) does not rebuild the cache each time.
    const size_t want = std::min(stable, prev_stable_);
    prev_stable_ = stable;
    size_t from = 0;
    const bool cached_first = !cmds.empty() && cmds.front().kind == DrawList::command::clear;
    if (!unsupported_ && cached_first) {
        const bool matches = cache_matches(list);
        if (matches && want <= cached_count_) {
            from = cached_count_;
        } else if (want >= min_cached && rebuild(list, want, w, h)) {
            from = want;
        } else if (matches) {
            from = cached_count_;
        } else {
            drop();
        }
    }
    if (from > 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    list.issue(renderer_, from, cmds.size());
    drawn_ = cmds.size() - from;
    if (from == 0) cached_count_ = 0;
    last_ = cmds;
}

}  // namespace wingle
