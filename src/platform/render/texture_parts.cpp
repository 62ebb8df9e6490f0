#include "platform/render/texture_parts.h"

#include <algorithm>
#include <cstdint>

namespace wingle {
namespace {

constexpr int tile = 16;
// Below this many pixels a copy costs little whatever it blends.
constexpr int min_split_pixels = 128 * 128;
// Past this many rectangles the copies' own cost eats what they save.
constexpr size_t max_parts = 400;

enum class cover : unsigned char { empty, opaque, mixed };

cover tile_cover(const SDL_Surface* s, int x0, int y0) {
    // The pixels ANDed and ORed together, a loop the compiler makes wide: the alpha byte of the
    // AND is 255 only when every pixel is opaque, that of the OR 0 only when none shows.
    uint32_t all = 0xffffffffu, any = 0;
    const int x1 = std::min(x0 + tile, s->w), y1 = std::min(y0 + tile, s->h);
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = x0; x < x1; ++x) {
            all &= row[x];
            any |= row[x];
        }
    }
    return all >> 24 == 255 ? cover::opaque : any >> 24 != 0 ? cover::mixed : cover::empty;
}

}  // namespace

TextureCoverage coverage_of(SDL_Surface* s) {
    TextureCoverage c;
    // Some surfaces, such as RLE ones, have valid pixels only while locked.
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // Rounded up so the edge is covered: 130 pixels make 9 columns, the last 2 pixels wide.
    const int cols = (s->w + tile - 1) / tile, rows = (s->h + tile - 1) / tile;
    std::vector<cover> tiles(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    bool all_opaque = true, any_empty = false, any_opaque = false;
    for (int ty = 0; ty < rows; ++ty) {
        for (int tx = 0; tx < cols; ++tx) {
            const cover t = tile_cover(s, tx * tile, ty * tile);
            tiles[static_cast<size_t>(ty * cols + tx)] = t;
            all_opaque &= t == cover::opaque;
            any_empty |= t == cover::empty;
            any_opaque |= t == cover::opaque;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    c.opaque = all_opaque;
    // With only mixed tiles the parts would add up to the whole picture, all of it blended, so
    // nothing would be saved.
    if (all_opaque || (!any_empty && !any_opaque) || s->w * s->h < min_split_pixels) return c;

    // Runs of alike tiles along each row of tiles; a run just like one in the row above makes
    // that rectangle taller.
    std::vector<size_t> above, here;
    // `above` holds the parts that reach down to the top of this row, as indices because push_back
    // may move the parts. A run over columns 1 to 3 gives x 16, w 48; the same run in the next row
    // raises its h from 16 to 32.
    for (int ty = 0; ty < rows; ++ty) {
        here.clear();
        const int y = ty * tile, h = std::min(tile, s->h - y);
        for (int tx = 0; tx < cols;) {
            const cover t = tiles[static_cast<size_t>(ty * cols + tx)];
            int end = tx + 1;
            while (end < cols && tiles[static_cast<size_t>(ty * cols + end)] == t) ++end;
            if (t != cover::empty) {
                const int x = tx * tile, w = std::min(end * tile, s->w) - x;
                const bool opaque = t == cover::opaque;
                bool joined = false;
                for (size_t i : above) {
                    TexturePart& p = c.parts[i];
                    // Both edges and the kind must match, so parts stay rectangles and do not
                    // overlap.
                    if (p.rect.x == x && p.rect.w == w && p.opaque == opaque) {
                        p.rect.h += h;
                        here.push_back(i);
                        joined = true;
                        break;
                    }
                }
                if (!joined) {
                    here.push_back(c.parts.size());
                    c.parts.push_back({{x, y, w, h}, opaque});
                }
            }
            tx = end;
        }
        above.swap(here);
    }
    // No parts means one blended copy of the whole picture; c.opaque is already false here.
    if (c.parts.size() > max_parts) c.parts.clear();
    return c;
}

}  // namespace wingle
