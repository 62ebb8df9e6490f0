// What later opaque drawing covers is left out, and the picture stays the same to the pixel.
#include "platform/render/occlusion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/frame_cache.h"

namespace wingle::testing {
namespace {

// Two 32 by 32 pictures side by side span the full width, which lets a few copies cover whole
// rows.
constexpr int W = 64, H = 64;
constexpr SDL_Color white{255, 255, 255, 255};

// Stripes and a ramp, so a copy sampled from other pixels than before shows.
SDL_Texture* striped(SDL_Renderer* r, uint32_t alpha, int size = 32) {
    // Red and blue are x * 8 and y * 8, which fit in a byte up to a size of 32 (31 * 8 = 248); a
    // larger size would spill into the next channel. Green steps through 0, 120 and 240 along the
    // diagonals. The caller destroys the texture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x)
            row[x] = alpha << 24 | static_cast<uint32_t>(x * 8) << 16 |
                     static_cast<uint32_t>((x + y) % 3 * 120) << 8 | static_cast<uint32_t>(y * 8);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

// One software renderer on its own surface, with the test pictures. Two Canvases hold equal
// pictures, so the same drawing can be compared between them.
struct Canvas {
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        opaque = striped(renderer, 255);
        blended = striped(renderer, 128);
        // Left half opaque, right half half see-through, as the texture cache splits such a
        // picture.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        // SDL_FillRect stores the value as it is, alpha included, without blending, so the second
        // fill simply replaces the left half.
        SDL_FillRect(s, nullptr, 0x80ffff00u);
        const SDL_Rect left{0, 0, 16, 32};
        SDL_FillRect(s, &left, 0xff00ffffu);
        halves = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        // Has to match the two fills above: a part marked opaque counts as covering what lies
        // under it. Copies are given a pointer to this vector, so it lives as long as the Canvas.
        halves_parts = {{{0, 0, 16, 32}, true}, {{16, 0, 16, 32}, false}};
    }
    ~Canvas() {
        for (SDL_Texture* t : {opaque, blended, halves}) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Compares W * 4 bytes of each row, alpha included, and leaves out any padding the pitch adds.
    bool same_pixels(const Canvas& o) const {
        for (int y = 0; y < H; ++y)
            if (std::memcmp(static_cast<const char*>(surface->pixels) + y * surface->pitch,
                            static_cast<const char*>(o.surface->pixels) + y * o.surface->pitch,
                            W * 4) != 0)
                return false;
        return true;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture *opaque, *blended, *halves;
    std::vector<TexturePart> halves_parts;
};

// Untinted and not turned; a destination of another size than the picture scales it.
void put(DrawList& l, SDL_Texture* t, SDL_FRect d, SDL_BlendMode blend = SDL_BLENDMODE_BLEND,
         const std::vector<TexturePart>* parts = nullptr) {
    l.copy(t, nullptr, d, 0, SDL_FLIP_NONE, white, blend, parts);
}

// Keeps the picture's own size and turns blending off, so the full 32 by 32 square covers.
void put_opaque(DrawList& l, const Canvas& c, float x, float y) {
    put(l, c.opaque, {x, y, 32, 32}, SDL_BLENDMODE_NONE);
}

// Rows [y, y + h) of command i's pieces, one pair per piece.
std::vector<int> rows_of(const Occlusion& o, size_t i) {
    // Ends are exclusive: pieces at rows 0 to 15 and 48 to 63 give {0, 16, 48, 64}. Columns are
    // left out, so the cases say nothing about a piece's width.
    std::vector<int> rows;
    for (const SDL_Rect* p = o.pieces_begin(i); p != o.pieces_end(i); ++p) {
        rows.push_back(p->y);
        rows.push_back(p->y + p->h);
    }
    return rows;
}

// Only plans: nothing is issued to the renderer, and the Canvas just lends its textures. Each case
// looks at one command and at what the commands after it cover.
TEST(Occlusion, LeavesOutOnlyTheRowsThatLaterOpaqueDrawingCovers) {
    using seen = Occlusion::seen;
    struct Case {
        std::string what;
        std::function<void(DrawList&, const Canvas&)> draw;
        size_t index;  // of the command looked at
        seen expected;
        std::vector<int> rows;  // of its pieces, when `pieces`
    };
    const std::vector<Case> cases{
        {"a sprite half covered shows its top half (its place reaches a pixel further)",
         [](DrawList& l, const Canvas& c) {
             // The sprite fills rows 8 to 39 and its place is taken as 7 to 40. The two tiles
             // cover everything from row 24 down, which leaves 7 up to 24.
             put(l, c.blended, {8, 8, 32, 32});
             put_opaque(l, c, 0, 24);
             put_opaque(l, c, 32, 24);
         },
         0,
         seen::pieces,
         {7, 24}},
        {"one covered whole is not drawn",
         [](DrawList& l, const Canvas& c) {
             put(l, c.blended, {8, 8, 32, 32});
             put(l, c.opaque, {0, 0, 48, 48}, SDL_BLENDMODE_NONE);
         },
         0,
         seen::hidden,
         {}},
        {"the clear under a full-size fill is not drawn",
         [](DrawList& l, const Canvas&) {
             l.clear({0, 0, 0, 255});
             l.fill({0, 0, W, H}, {10, 20, 30, 255});
         },
         0,
         seen::hidden,
         {}},
        {"the clear shows above and below pictures side by side that cover rows together",
         [](DrawList& l, const Canvas& c) {
             // Neither tile spans the clear alone; only together do they cover rows 16 to 47 over
             // the full width.
             l.clear({0, 0, 0, 255});
             put_opaque(l, c, 0, 16);
             put_opaque(l, c, 32, 16);
         },
         0,
         seen::pieces,
         {0, 16, 48, 64}},
        {"rows of a band covered in part are drawn",
         [](DrawList& l, const Canvas& c) {
             // Rows 13 to 42 are covered, but hiding goes by bands of 8 rows. The bands from 16 up
             // to 40 are covered whole; those at 8 and 40 only in part, so their rows stay.
             l.clear({0, 0, 0, 255});
             put(l, c.opaque, {0, 13, W, 30}, SDL_BLENDMODE_NONE);
         },
         0,
         seen::pieces,
         {0, 16, 40, 64}},
        {"a row covered all but one pixel is drawn",
         [](DrawList& l, const Canvas& c) {
             // Starting at 33 instead of 32 leaves column 32 open in every row, so no row may be
             // left out.
             l.clear({0, 0, 0, 255});
             put_opaque(l, c, 0, 16);
             put_opaque(l, c, 33, 16);
         },
         0,
         seen::whole,
         {}},
        {"a blended tile over an opaque one leaves the opaque one whole",
         [](DrawList& l, const Canvas& c) {
             put_opaque(l, c, 8, 8);
             put(l, c.blended, {8, 8, 32, 32});
         },
         0,
         seen::whole,
         {}},
        {"a half see-through fill covers nothing",
         [](DrawList& l, const Canvas& c) {
             put_opaque(l, c, 8, 8);
             l.fill({0, 0, W, H}, {10, 20, 30, 128});
         },
         0,
         seen::whole,
         {}},
        {"a picture drawn by parts covers with its opaque parts only",
         [](DrawList& l, const Canvas& c) {
             // With its extra pixel this sprite takes columns 8 to 23 and rows 8 to 39, exactly
             // the opaque left part of the picture above it.
             put(l, c.blended, {9, 9, 14, 30});
             put(l, c.blended, {25, 9, 14, 30});
             put(l, c.halves, {8, 8, 32, 32}, SDL_BLENDMODE_BLEND, &c.halves_parts);
         },
         0,
         seen::hidden,
         {}},
        {"... and what its blended part lies over is drawn",
         [](DrawList& l, const Canvas& c) {
             // The same drawing as before, but the second sprite is looked at: it lies under the
             // blended right part, columns 24 to 39, so nothing of it may go.
             put(l, c.blended, {9, 9, 14, 30});
             put(l, c.blended, {25, 9, 14, 30});
             put(l, c.halves, {8, 8, 32, 32}, SDL_BLENDMODE_BLEND, &c.halves_parts);
         },
         1,
         seen::whole,
         {}},
        {"an opaque copy covers only within its clip",
         [](DrawList& l, const Canvas& c) {
             // The copy is 64 rows high, but the clip lets only the first 24 of them cover the
             // clear.
             l.clear({0, 0, 0, 255});
             l.set_clip(SDL_Rect{0, 0, W, 24});
             put(l, c.opaque, {0, 0, W, H}, SDL_BLENDMODE_NONE);
             l.set_clip(std::nullopt);
         },
         0,
         seen::pieces,
         {24, 64}},
        {"a scaled copy is drawn whole or not at all",
         [](DrawList& l, const Canvas& c) {
             // Its rows above 32 are covered, yet it is not cut into pieces: a scaled copy drawn
             // in part could be sampled differently.
             put(l, c.blended, {8, 8, 40, 40});
             put_opaque(l, c, 0, 0);
             put_opaque(l, c, 32, 0);
         },
         0,
         seen::whole,
         {}},
        {"... and an opaque one covers what lies under it",
         [](DrawList& l, const Canvas& c) {
             l.clear({0, 0, 0, 255});
             put(l, c.opaque, {0, 0, W, 40}, SDL_BLENDMODE_NONE);
         },
         0,
         seen::pieces,
         {40, 64}},
    };
    Canvas c;
    for (const Case& k : cases) {
        DrawList l;
        k.draw(l, c);
        Occlusion o;
        o.plan(l.commands(), W, H);
        EXPECT_EQ(o.of(k.index), k.expected) << k.what;
        // For `whole` and `hidden` there are no rows to compare, and those cases leave `rows`
        // empty.
        if (k.expected == seen::pieces) {
            EXPECT_EQ(rows_of(o, k.index), k.rows) << k.what;
        }
    }
}

// Frame after frame through the frame cache (whole frames and the places drawn again), against
// the same lists drawn whole without looking at what covers what.
void expect_same_pictures(const std::string& what,
                          const std::function<void(DrawList&, const Canvas&, int)>& frame,
                          int frames) {
    // Separate surfaces with equal pictures. Neither is cleared between frames, so the cache has
    // to work from what it left there itself.
    Canvas cached, plain;
    FrameCache cache(cached.renderer, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < frames; ++i) {
        DrawList a, b;
        // The function runs twice for each frame, once per Canvas, so it has to give the same list
        // for the same i.
        frame(a, cached, i);
        frame(b, plain, i);
        cache.submit(a);
        SDL_RenderFlush(cached.renderer);
        b.issue(plain.renderer, 0, b.commands().size());
        SDL_RenderFlush(plain.renderer);
        EXPECT_TRUE(cached.same_pixels(plain)) << what << ", frame " << i;
    }
}

TEST(Occlusion, ThePictureIsTheOneOfDrawingEverything) {
    // One position for each of the nine frames below. Repeated values give a frame where nothing
    // changes, 13 and 30 fall inside a band of 8 rows, 2.5 falls between pixels, and 40 and 33
    // reach past the bottom edge.
    const float ys[] = {16, 16, 13, 8, 30, 2.5f, 40, 40, 33};
    expect_same_pictures(
        "an opaque band moving over a blended square",
        [&](DrawList& l, const Canvas& c, int i) {
            l.clear({0, 40, 0, 255});
            l.fill({0, 0, W, H}, {0, 80, 0, 255});
            put(l, c.blended, {8, 8, 32, 32});
            put(l, c.opaque, {0, ys[i], W, 32}, SDL_BLENDMODE_NONE);
        },
        9);
    expect_same_pictures(
        "a picture by parts over opaque rows, a small square moving",
        [&](DrawList& l, const Canvas& c, int i) {
            l.clear({0, 40, 0, 255});
            put_opaque(l, c, 0, 24);
            put_opaque(l, c, 32, 24);
            put(l, c.halves, {16, 16, 32, 32}, SDL_BLENDMODE_BLEND, &c.halves_parts);
            // Moves 4 pixels a frame along rows 50 to 57, over the lower edge of the opaque rows
            // at 56, so both the tiles and the fill colour beneath have to come back behind it.
            put(l, c.blended, {static_cast<float>(4 * i), 50, 8, 8});
        },
        9);
    // Drawn again in part, a scaled copy would be sampled anew where the place cuts it.
    expect_same_pictures(
        "a scaled picture under a small one that moves",
        [&](DrawList& l, const Canvas& c, int i) {
            l.clear({0, 40, 0, 255});
            put(l, c.blended, {4, 4, 52, 52});
            // Stays within the scaled picture, from column 10 to 25. Each step uncovers a strip of
            // it that has to look as it did when drawn whole.
            put(l, c.opaque, {static_cast<float>(10 + 3 * i), 20, 6, 6}, SDL_BLENDMODE_NONE);
        },
        6);
}

}  // namespace
}  // namespace wingle::testing
