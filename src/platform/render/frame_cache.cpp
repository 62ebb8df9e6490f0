/*
 * Compares each submitted list with the one before, turns the differences into a few rectangles
 * and redraws every layer inside them in order. On an output that keeps its pixels this happens in
 * place; otherwise a target texture holds the last frame and is copied out. When too much changed,
 * or the old pixels cannot be relied on, the whole list is drawn. The occlusion views must be set
 * for the current list before either drawing path runs, since both look up commands in them by
 * index. The submitted list is kept at the end for the next comparison.
 */
#include "platform/render/frame_cache.h"

namespace wingle {

// Whether SDL draws on the CPU is settled once here and picks the path that submit takes for the
// life of the cache.
FrameCache::FrameCache(SDL_Renderer* r, Uint32 format)
    : renderer_(r), format_(format), retained_(draws_on_cpu(r)), direct_(r) {}

FrameCache::~FrameCache() {
    drop();
}

// Also marks the picture as not holding the last frame, so a new texture is not taken for a filled
// one.
void FrameCache::drop() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    target_holds_last_ = false;
}

namespace {

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

long area_of(const std::vector<SDL_Rect>& rects) {
    long a = 0;
    for (const SDL_Rect& r : rects) a += static_cast<long>(r.w) * r.h;
    return a;
}

// Places that overlap or nearly touch become one, and no more than a few are kept.
void merge(std::vector<SDL_Rect>& rects) {
    // The gap at which two places are joined: a place ending at x 10 joins one starting at 25, but
    // not one starting at 26.
    constexpr int near = 16;
    constexpr size_t most = 6;
    bool again = true;
    while (again) {
        again = false;
        for (size_t i = 0; i < rects.size() && !again; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const SDL_Rect grown{rects[i].x - near, rects[i].y - near, rects[i].w + 2 * near,
                                     rects[i].h + 2 * near};
                // Above the limit the first two are joined however far apart they are, which
                // brings the count down by one a pass. The search then starts over, because the
                // erase moved the indices and the larger place may now reach others.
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

// Growing one place can make it touch another scaled copy, so passes repeat until one changes
// nothing. This ends because bounds are cut to the output and places can only grow or join.
void FrameCache::hold_whole(const DrawList& list, int w, int h) {
    bool grown = true;
    while (grown) {
        grown = false;
        std::optional<SDL_Rect> clip;
        for (const DrawList::command& c : list.commands()) {
            if (c.kind == DrawList::command::clip)
                clip = c.has_clip ? std::optional<SDL_Rect>(c.clip_rect) : std::nullopt;
            if (c.kind != DrawList::command::copy || copies_one_to_one(c) || direct_.cuts_alike(c))
                continue;
            const auto b = command_bounds(c, clip, w, h);
            if (!b) continue;
            for (SDL_Rect& r : changed_) {
                SDL_Rect both;
                // A copy that misses the place, or already lies wholly inside it, needs no growth.
                if (!SDL_IntersectRect(&*b, &r, &both) || same_rect(both, *b)) continue;
                SDL_UnionRect(&r, &*b, &r);
                grown = true;
            }
        }
        if (grown) merge(changed_);
    }
}

// Both lists are walked in step, command by command. One inserted command changes the count and
// gives up at once, as the indices would no longer pair up.
bool FrameCache::find_changes(const DrawList& list, int w, int h) {
    changed_.clear();
    const auto& cmds = list.commands();
    if (cmds.size() != last_.size()) return false;
    std::optional<SDL_Rect> clip;
    for (size_t i = 0; i < cmds.size(); ++i) {
        const DrawList::command& now = cmds[i];
        const DrawList::command& was = last_[i];
        // One running clip serves both lists: a clip that differs from the last frame's returns
        // false below, so past that point the two clips are the same.
        if (now.kind == DrawList::command::clip && now.has_clip) clip = now.clip_rect;
        if (now.kind == DrawList::command::clip && !now.has_clip) clip.reset();
        if (now == was) continue;
        if (now.kind != was.kind || now.kind == DrawList::command::clip ||
            now.kind == DrawList::command::clear)
            return false;
        // Both places are needed: the old one to uncover what the command left behind, the new one
        // to show it where it is now.
        for (const DrawList::command* c : {&now, &was}) {
            if (auto b = command_bounds(*c, clip, w, h)) changed_.push_back(*b);
        }
    }
    merge(changed_);
    // This comes before the area is measured, as growing the places may push them over half of the
    // output. On 1280 x 720 the most that is redrawn by parts is 460800 pixels. Merged places do
    // not overlap, so their sum counts no pixel twice.
    hold_whole(list, w, h);
    // Drawing most of the frame by parts costs more than drawing it whole.
    return area_of(changed_) * 2 <= static_cast<long>(w) * h;
}

namespace {

void fill_place(SDL_Renderer* r, const DrawList::command& c, const SDL_Rect& at) {
    // A clear ignores the clip: it is a fill of the place.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(r, &at);
}

}  // namespace

// Goes through all layers from the bottom up, unchanged ones too, because a blended command needs
// the right pixels beneath it.
size_t FrameCache::draw_within(const DrawList& list, const SDL_Rect& area) const {
    size_t drawn = 0;
    std::optional<SDL_Rect> clip;
    const auto& cmds = list.commands();
    for (size_t i = 0; i < cmds.size(); ++i) {
        const DrawList::command& c = cmds[i];
        if (c.kind == DrawList::command::clip) {
            // Clip commands are not sent to the renderer here. Their rectangle is cut with the
            // area instead, as setting it directly would let drawing out of the area.
            clip = c.has_clip ? std::optional<SDL_Rect>(c.clip_rect) : std::nullopt;
            continue;
        }
        const Occlusion::seen seen = occlusion_.of(i);
        if (seen == Occlusion::seen::hidden) continue;
        SDL_Rect at = area;
        if (clip && c.kind != DrawList::command::clear && !SDL_IntersectRect(&area, &*clip, &at))
            continue;
        if (seen == Occlusion::seen::pieces) {
            // Pieces lie within the command's clip already.
            bool any = false;
            for (const SDL_Rect* p = occlusion_.pieces_begin(i); p != occlusion_.pieces_end(i);
                 ++p) {
                SDL_Rect part;
                if (!SDL_IntersectRect(p, &area, &part)) continue;
                any = true;
                if (c.kind == DrawList::command::clear) {
                    fill_place(renderer_, c, part);
                } else if (!direct_.draw(c, &part)) {
                    SDL_RenderSetClipRect(renderer_, &part);
                    list.issue_one(renderer_, c, &part);
                }
            }
            // Counts the command once for this area, however many pieces it was drawn in.
            drawn += any ? 1 : 0;
            continue;
        }
        if (c.kind == DrawList::command::clear) {
            fill_place(renderer_, c, area);
            ++drawn;
            continue;
        }
        const auto b = command_bounds(c, clip, w_, h_);
        if (!b || !SDL_HasIntersection(&*b, &at)) continue;
        ++drawn;
        if (direct_.draw(c, &at)) continue;
        SDL_RenderSetClipRect(renderer_, &at);
        list.issue_one(renderer_, c, &at);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return drawn;
}

// Pieces change the renderer's clip, while commands seen whole are issued under the list's own
// clip, so that clip is followed here and put back after each command drawn in pieces.
void FrameCache::draw_all(const DrawList& list) {
    std::optional<SDL_Rect> clip;
    const auto& cmds = list.commands();
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (size_t i = 0; i < cmds.size(); ++i) {
        const DrawList::command& c = cmds[i];
        if (c.kind == DrawList::command::clip)
            clip = c.has_clip ? std::optional<SDL_Rect>(c.clip_rect) : std::nullopt;
        const Occlusion::seen seen = occlusion_.of(i);
        // Clip commands are left as whole by the occlusion plan, so they pass through here and
        // reach the renderer.
        if (seen == Occlusion::seen::whole) {
            if (!direct_.draw(c, clip ? &*clip : nullptr)) list.issue_one(renderer_, c);
            continue;
        }
        if (seen == Occlusion::seen::hidden) continue;
        for (const SDL_Rect* p = occlusion_.pieces_begin(i); p != occlusion_.pieces_end(i); ++p) {
            if (c.kind == DrawList::command::clear) {
                fill_place(renderer_, c, *p);
                continue;
            }
            if (direct_.draw(c, p)) continue;
            SDL_RenderSetClipRect(renderer_, p);
            list.issue_one(renderer_, c, p);
        }
        SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// On success the picture is left as the render target, and the caller must set the target back.
// After one failure it is not tried again, and frames are drawn whole to the output.
bool FrameCache::use_picture(int w, int h) {
    if (unsupported_) return false;
    if (!target_) {
        target_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target_) {
            unsupported_ = true;
            return false;
        }
        // Copying out must replace the output's pixels, not blend with them.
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
    // A new size makes both the picture and the remembered output useless, so the next drawing is
    // whole.
    if (w != w_ || h != h_) {
        drop();
        output_holds_last_ = false;
        w_ = w;
        h_ = h;
    }
    const bool holds_last = retained_ ? output_holds_last_ : target_holds_last_;
    // Before the changes are found: what is drawn directly need not be drawn again whole.
    if (retained_) direct_.begin_frame();
    const bool few_changes = find_changes(list, w, h);
    // Where the CPU paints every pixel, what is covered is worth leaving out; a GPU fills
    // pixels cheaply and would only pay for the extra draws.
    if (retained_)
        occlusion_.plan(cmds, w, h);
    else
        occlusion_.see_all(cmds.size());
    drawn_ = 0;
    if (retained_) {
        if (holds_last && few_changes) {
            for (const SDL_Rect& r : changed_) drawn_ += draw_within(list, r);
        } else {
            draw_all(list);
            drawn_ = cmds.size();
        }
        output_holds_last_ = true;
    } else if (few_changes && use_picture(w, h)) {
        // Still enough to be worth keeping a picture of.
        if (target_holds_last_) {
            for (const SDL_Rect& r : changed_) drawn_ += draw_within(list, r);
        } else {
            // The first frame with few changes still costs a full drawing, into the picture; the
            // following ones can then redraw just their places.
            draw_all(list);
            drawn_ = cmds.size();
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        target_holds_last_ = true;
    } else {
        draw_all(list);
        drawn_ = cmds.size();
        // This frame went past the picture, which now lags behind last_, so it must be filled anew
        // before parts of it can be redrawn.
        target_holds_last_ = false;
    }
    // A command is counted once for each place, so drawn_ can exceed the list: 10 commands with 4
    // drawn in each of 3 places give 12. The check keeps the unsigned difference from wrapping.
    cached_count_ = cmds.size() > drawn_ ? cmds.size() - drawn_ : 0;
    last_.assign(cmds.begin(), cmds.end());
}

}  // namespace wingle
