/*
 * Works out which rows of each command still show, going from the last command to the first. A bit
 * mask gathers what later commands cover; each command is first checked against it and then adds
 * its own opaque area, so the mask holds nothing drawn before or by the command being checked.
 * Results are stored by command index, with the visible pieces of all commands in one shared list.
 * Covering is rounded inwards to whole bands, so a doubtful row is drawn rather than left out.
 */
#include "platform/render/occlusion.h"

#include <algorithm>
#include <cmath>

namespace wingle {
namespace {

using command = DrawList::command;

bool whole_numbers(const SDL_FRect& r) {
    return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) &&
           r.h == std::floor(r.h);
}

SDL_Rect to_rect(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
            static_cast<int>(r.h)};
}

bool may_cut(const command& c) {
    return c.kind == command::clear || c.kind == command::fill || copies_one_to_one(c);
}

}  // namespace

// The rectangle must already be cut to the output, as its columns and bands index the mask
// directly.
void Occlusion::cover(const SDL_Rect& r) {
    // Only bands of rows it covers whole; along a row every pixel counts, so neighbouring
    // pictures that meet or overlap cover a row together.
    const int ty0 = (r.y + band - 1) / band, ty1 = (r.y + r.h) / band;
    for (int ty = ty0; ty < ty1; ++ty) {
        uint64_t* row = mask_.data() + static_cast<size_t>(ty) * static_cast<size_t>(words_);
        for (int x = r.x; x < r.x + r.w;) {
            // Fills up to the end of one 64-bit word at a time: x 60 with width 10 sets the top 4
            // bits of word 0, then the low 6 of word 1. A full word is a case of its own because
            // shifting by 64 is undefined.
            const int bit = x % 64, n = std::min(64 - bit, r.x + r.w - x);
            row[x / 64] |= (n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1)) << bit;
            x += n;
        }
    }
}

bool Occlusion::band_covered(int ty, int x0, int x1) const {
    const uint64_t* row = mask_.data() + static_cast<size_t>(ty) * static_cast<size_t>(words_);
    for (int x = x0; x < x1;) {
        const int bit = x % 64, n = std::min(64 - bit, x1 - x);
        const uint64_t want = (n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1)) << bit;
        if ((row[x / 64] & want) != want) return false;
        x += n;
    }
    return true;
}

// Joins neighbouring open bands into one piece as wide as the place. For rows 4 to 33 with bands 1
// and 2 covered, the pieces are rows 4 to 7 and 24 to 33. The place must not be empty and must lie
// within the output.
void Occlusion::look_at(size_t i, const SDL_Rect& place) {
    view& v = views_[i];
    const int ty0 = place.y / band, ty1 = (place.y + place.h - 1) / band + 1;
    v.first = static_cast<unsigned>(pieces_.size());
    bool any_covered = false;
    int open_from = -1;  // the first pixel row of the piece being gathered
    auto close = [&](int y_end) {
        if (open_from < 0) return;
        pieces_.push_back({place.x, open_from, place.w, y_end - open_from});
        open_from = -1;
    };
    for (int ty = ty0; ty < ty1; ++ty) {
        const int y0 = std::max(place.y, ty * band);
        if (band_covered(ty, place.x, place.x + place.w)) {
            any_covered = true;
            close(y0);
        } else if (open_from < 0) {
            open_from = y0;
        }
    }
    close(place.y + place.h);
    v.count = static_cast<unsigned>(pieces_.size()) - v.first;
    if (!any_covered) {
        // With nothing covered the single piece would just repeat the place, so it is dropped and
        // the command is drawn without an extra clip.
        pieces_.resize(v.first);
        v.count = 0;
        v.state = seen::whole;
    } else {
        v.state = v.count == 0 ? seen::hidden : seen::pieces;
    }
}

void Occlusion::plan(const std::vector<command>& cmds, int w, int h) {
    w_ = w;
    h_ = h;
    rows_ = (h + band - 1) / band;
    words_ = (w + 63) / 64;
    // One bit for each column in each band, rounded up to whole words: a width of 1280 takes 20
    // words a band, 1281 takes 21.
    mask_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(words_), 0);
    views_.assign(cmds.size(), view{});
    pieces_.clear();
    clips_.resize(cmds.size());
    clipped_.assign(cmds.size(), false);
    bool has_clip = false;
    SDL_Rect clip{};
    // Clips apply forwards but the main walk goes backwards, so the clip in force at each command
    // is noted beforehand.
    for (size_t i = 0; i < cmds.size(); ++i) {
        if (cmds[i].kind == command::clip) {
            has_clip = cmds[i].has_clip;
            clip = cmds[i].clip_rect;
        }
        clipped_[i] = has_clip;
        clips_[i] = clip;
    }
    const SDL_Rect screen{0, 0, w, h};
    for (size_t i = cmds.size(); i-- > 0;) {
        const command& c = cmds[i];
        if (c.kind == command::clip) continue;
        const std::optional<SDL_Rect> clip_of = clipped_[i] && c.kind != command::clear
                                                    ? std::optional<SDL_Rect>(clips_[i])
                                                    : std::nullopt;
        // A turned copy may reach a little past its place; scaled ones are left out whole or
        // not at all, as SDL samples them anew where a clip cuts them.
        if (c.kind != command::copy || c.degrees == 0) {
            const std::optional<SDL_Rect> place = c.kind == command::clear
                                                      ? std::optional<SDL_Rect>(screen)
                                                      : command_bounds(c, clip_of, w, h);
            if (!place) {
                views_[i].state = seen::hidden;
                continue;
            }
            look_at(i, *place);
            // Whatever it would cover is covered already, so it adds nothing to the mask.
            if (views_[i].state == seen::hidden) continue;
            if (views_[i].state == seen::pieces && !may_cut(c)) {
                // Its pieces are the last in the list, so cutting the list back to their start
                // removes just those, and the command counts as whole again.
                pieces_.resize(views_[i].first);
                views_[i] = view{};
            }
        }
        // What this command paints over whatever lies below.
        auto covers = [&](SDL_Rect r) {
            if (clip_of && !SDL_IntersectRect(&r, &*clip_of, &r)) return;
            if (SDL_IntersectRect(&r, &screen, &r)) cover(r);
        };
        if (c.kind == command::clear) {
            covers(screen);
        } else if (c.kind == command::fill && c.blend == SDL_BLENDMODE_NONE &&
                   whole_numbers(c.dst)) {
            covers(to_rect(c.dst));
        } else if (c.kind == command::copy && c.degrees == 0 && c.flip == SDL_FLIP_NONE &&
                   whole_numbers(c.dst)) {
            const SDL_Rect d = to_rect(c.dst);
            if (c.parts) {
                for (const TexturePart& p : *c.parts)
                    if (p.opaque) covers({d.x + p.rect.x, d.y + p.rect.y, p.rect.w, p.rect.h});
            } else if (c.blend == SDL_BLENDMODE_NONE) {
                covers(d);
            }
        }
    }
}

}  // namespace wingle
