#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace wingle {

// What of each command of a frame is left to see once everything opaque drawn after it is
// drawn: the rows of its place that no later opaque copy or fill covers. Drawing only those
// gives the same picture without painting the sky under the hills or the clear under the sky.
// Looked at back to front over bands of rows of the output, so a frame's look costs little.
class Occlusion {
  public:
    enum class seen : unsigned char { whole, hidden, pieces };

    // Looks at `cmds` as drawn on an output of w x h.
    void plan(const std::vector<DrawList::command>& cmds, int w, int h);

    // Every command seen whole, as if nothing covered anything.
    void see_all(size_t n) { views_.assign(n, view{}); }

    seen of(size_t i) const { return views_[i].state; }
    // Where command i still shows (when `pieces`): rectangles within its clip and the output.
    const SDL_Rect* pieces_begin(size_t i) const { return pieces_.data() + views_[i].first; }
    const SDL_Rect* pieces_end(size_t i) const {
        return pieces_.data() + views_[i].first + views_[i].count;
    }

    static constexpr int band = 8;  // rows

  private:
    struct view {
        seen state = seen::whole;
        unsigned first = 0, count = 0;
    };
    void cover(const SDL_Rect& r);
    bool band_covered(int ty, int x0, int x1) const;
    void look_at(size_t i, const SDL_Rect& place);

    int w_ = 0, h_ = 0, rows_ = 0, words_ = 0;
    // A bit a pixel column of each band of rows: set when the band is opaque there all down.
    std::vector<uint64_t> mask_;
    std::vector<view> views_;
    std::vector<SDL_Rect> pieces_;
    std::vector<SDL_Rect> clips_;  // the clip each command is drawn with
    std::vector<bool> clipped_;
};

}  // namespace wingle
