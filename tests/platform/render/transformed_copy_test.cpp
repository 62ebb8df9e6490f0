// The one-pass turned, scaled, tinted copy: held against SDL's own blit and SDL's own turned copy,
// quarter turns and flips by known pixels, and clipping, which must never change a pixel drawn.
#include "platform/render/transformed_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace wingle::testing {
namespace {

// An ARGB8888 picture of its own, held by an SDL surface so SDL can draw it too.
struct picture {
    // The picture owns this surface and frees it in its destructor. Const methods still hand out
    // writable pixels, because only the pointer is const; that is why the tests can draw into a
    // `const picture`.
    SDL_Surface* s;
    picture(int w, int h, uint32_t fill = 0)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, fill);
    }
    // A deep copy with pixels of its own, so a test can draw over a copy of a background and still
    // compare with the untouched one. Assignment is deleted because a plain pointer copy would
    // leak one surface and free the other twice.
    picture(const picture& o) : s(SDL_DuplicateSurface(o.s)) {}
    picture& operator=(const picture&) = delete;
    ~picture() { SDL_FreeSurface(s); }
    // The pitch counts bytes, so the row step is taken on a byte pointer before the cast to 32-bit
    // pixels. Nothing checks x and y; the caller keeps them inside the surface.
    uint32_t& at(int x, int y) const {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    // A view, not a copy: it borrows the surface's pixels, so the picture must outlive its use.
    // Just the pointer, pitch and size go along, none of the blend or tint state SDL keeps on the
    // surface.
    source_pixels source() const {
        return {static_cast<const uint32_t*>(s->pixels), s->pitch, s->w, s->h};
    }
    target_pixels target() const {
        return {static_cast<uint32_t*>(s->pixels), s->pitch, s->w, s->h};
    }
    SDL_Rect whole() const { return {0, 0, s->w, s->h}; }
    // The pixels that differ, and by how much at most in a channel.
    struct difference {
        int pixels = 0, most = 0;
    };
    // Compares blue, green and red and leaves out alpha. 0xff102030 against 0x00102233 differs by
    // 3 in blue and 2 in green, which counts as one pixel with a most of 3. The loops run over
    // this picture's size, so the other must be at least as large.
    difference against(const picture& o) const {
        difference d;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                int m = 0;
                for (int shift : {0, 8, 16})
                    m = std::max(m, std::abs(static_cast<int>((at(x, y) >> shift) & 255) -
                                             static_cast<int>((o.at(x, y) >> shift) & 255)));
                d.pixels += m > 0;
                d.most = std::max(d.most, m);
            }
        return d;
    }
    bool same_colours(const picture& o) const { return against(o).pixels == 0; }
};

// Noise of every alpha, like a particle's soft edge over and over.
picture noise(int w, int h, unsigned seed) {
    picture p(w, h);
    // A fixed seed gives the same noise on each run, so a failure can be repeated. One draw fills
    // all 32 bits, alpha included.
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.at(x, y) = static_cast<uint32_t>(rng());
    return p;
}

// A soft round spot with a coloured gradient: smooth, as the game's particles are, so that
// sampling anywhere between texels stays close to its neighbours.
picture spot(int size) {
    picture p(size, size);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's centre from the middle, where 1 is the edge of the inscribed
            // circle. Alpha is full up to 0.2 and gone from 1.2 on. With size 24, pixel (12, 12)
            // has d of about 0.06 and alpha 255, while (23, 12) has d of about 0.96 and alpha 61,
            // so the corners fade out without a hard edge.
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / c;
            const auto a = static_cast<uint32_t>(std::clamp(1.2 - d, 0.0, 1.0) * 255);
            const auto r = static_cast<uint32_t>(255 * x / size), g = 255u - r;
            p.at(x, y) = (a << 24) | (r << 16) | (g << 8) | 0x80u;
        }
    return p;
}

// The clip is the whole target, so nothing but the surface's own edges cuts the copy. Tests that
// need a narrower clip call draw_transformed_copy themselves.
void draw(const picture& from, const picture& to, const transformed_copy& c) {
    draw_transformed_copy(from.source(), to.target(), c, to.whole());
}

// What SDL's software renderer draws for the same copy, with a smoothed texture.
picture sdl_copy(const picture& from, const picture& background, const transformed_copy& c) {
    picture out(background);
    // The renderer draws straight into the pixels of `out`, so the result is there without reading
    // anything back, and `out` has to outlive the renderer.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out.s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, from.s);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetTextureAlphaMod(t, c.mod.a);
    // The null centre makes SDL turn the copy about the middle of dst.
    SDL_RenderCopyExF(r, t, &c.src, &c.dst, c.degrees, nullptr, c.flip);
    // SDL may queue render commands; presenting carries them out before the texture they use is
    // destroyed. The texture goes before its renderer, since destroying a renderer also frees the
    // textures that belong to it.
    SDL_RenderPresent(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    return out;
}

// Size, angle and position are whole here, so each sample falls on one texel and smoothing has
// nothing to mix. What remains to compare is the blend and tint arithmetic, over noise that covers
// many alphas.
TEST(TransformedCopy, UnturnedAtItsOwnSizeIsSdlsBlend) {
    const picture src = noise(24, 20, 1);
    const picture background = noise(64, 48, 2);
    const struct {
        const char* what;
        SDL_Color mod;
        int tolerance;  // SDL blends an untinted copy with its own faster rounding
    } cases[] = {
        {"untinted", {255, 255, 255, 255}, 2},       {"tinted", {200, 150, 255, 255}, 0},
        {"tinted and faded", {90, 255, 30, 140}, 0}, {"faded", {255, 255, 255, 77}, 0},
        {"faded out", {255, 255, 255, 0}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const picture mine(background), sdl(background);
        draw(src, mine, {{0, 0, 24, 20}, {13, 9, 24, 20}, 0, SDL_FLIP_NONE, k.mod});
        // These settings stay on `src.s` into the next case, but do not reach `draw`, which gets
        // bare pixels through source(). Each case sets all three again, so SDL's blit does not
        // inherit an old tint either.
        SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src.s, k.mod.r, k.mod.g, k.mod.b);
        SDL_SetSurfaceAlphaMod(src.s, k.mod.a);
        // Not const and made anew for each case, because SDL_BlitSurface writes the clipped
        // rectangle back into it.
        SDL_Rect at{13, 9, 24, 20};
        SDL_BlitSurface(src.s, nullptr, sdl.s, &at);
        EXPECT_LE(mine.against(sdl).most, k.tolerance);
        // The tolerance above compares with SDL alone; a copy with zero alpha must also leave each
        // colour of the background exactly as it was.
        if (k.mod.a == 0) {
            EXPECT_TRUE(mine.same_colours(background));
        }
    }
}

TEST(TransformedCopy, QuarterTurnsAndFlipsPutEachPixelWhereItBelongs) {
    // A 4 x 2 picture at (10, 10): its centre (12, 11) keeps quarter turns on whole pixels.
    picture src(4, 2);
    // Each pixel gets its own blue value from 1 to 8, so (3, 1) becomes 0xff000008. Being opaque,
    // it replaces the grey when drawn, and its value tells where it came from.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            src.at(x, y) = 0xff000000u | static_cast<uint32_t>(y * 4 + x + 1);
    struct place {
        int sx, sy, x, y;  // source pixel -> target pixel
    };
    const struct {
        const char* what;
        double degrees;
        SDL_RendererFlip flip;
        // Worked for a quarter turn: source (0, 0) has its centre at (10.5, 10.5), which is (-1.5,
        // -0.5) from the turning point (12, 11). Clockwise with y downwards, (dx, dy) becomes
        // (-dy, dx), here (0.5, -1.5), so it lands at (12.5, 9.5), pixel (12, 9). A flip comes
        // before the turn: flipped across, the same pixel starts at (13.5, 10.5) and ends in (12,
        // 12).
        place corners[4];  // source (0,0), (3,0), (0,1), (3,1)
    } cases[] = {
        {"as it is",
         0,
         SDL_FLIP_NONE,
         {{0, 0, 10, 10}, {3, 0, 13, 10}, {0, 1, 10, 11}, {3, 1, 13, 11}}},
        {"a quarter turn clockwise",
         90,
         SDL_FLIP_NONE,
         {{0, 0, 12, 9}, {3, 0, 12, 12}, {0, 1, 11, 9}, {3, 1, 11, 12}}},
        {"five quarter turns",
         450,
         SDL_FLIP_NONE,
         {{0, 0, 12, 9}, {3, 0, 12, 12}, {0, 1, 11, 9}, {3, 1, 11, 12}}},
        {"half a turn",
         180,
         SDL_FLIP_NONE,
         {{0, 0, 13, 11}, {3, 0, 10, 11}, {0, 1, 13, 10}, {3, 1, 10, 10}}},
        {"a quarter turn back",
         -90,
         SDL_FLIP_NONE,
         {{0, 0, 11, 12}, {3, 0, 11, 9}, {0, 1, 12, 12}, {3, 1, 12, 9}}},
        {"three quarter turns",
         270,
         SDL_FLIP_NONE,
         {{0, 0, 11, 12}, {3, 0, 11, 9}, {0, 1, 12, 12}, {3, 1, 12, 9}}},
        {"flipped across",
         0,
         SDL_FLIP_HORIZONTAL,
         {{0, 0, 13, 10}, {3, 0, 10, 10}, {0, 1, 13, 11}, {3, 1, 10, 11}}},
        {"flipped upside down",
         0,
         SDL_FLIP_VERTICAL,
         {{0, 0, 10, 11}, {3, 0, 13, 11}, {0, 1, 10, 10}, {3, 1, 13, 10}}},
        {"flipped across, then a quarter turn",
         90,
         SDL_FLIP_HORIZONTAL,
         {{0, 0, 12, 12}, {3, 0, 12, 9}, {0, 1, 11, 12}, {3, 1, 11, 9}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const picture background(24, 24, 0xff808080u);
        const picture out(background);
        // No tint is given, so the default of transformed_copy applies. The exact matches below
        // need that default to leave colours and alpha alone.
        draw(src, out, {{0, 0, 4, 2}, {10, 10, 4, 2}, k.degrees, k.flip});
        for (const place& p : k.corners) EXPECT_EQ(out.at(p.x, p.y), src.at(p.sx, p.sy));
        // All eight pixels, unsmoothed, and nothing else.
        EXPECT_EQ(out.against(background).pixels, 8);
        // Gathers the blue values of all pixels that are no longer grey. Sorting drops the order,
        // which depends on the turn, so a source pixel drawn twice or lost shows up as a wrong
        // list even where the four corners are right.
        std::vector<uint32_t> seen;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (out.at(x, y) != 0xff808080u) seen.push_back(out.at(x, y) & 0xffu);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    }
}

// Turned, scaled, flipped, tinted, at fractional places: what the game's bursts draw.
const transformed_copy sample_copies[] = {
    {{0, 0, 24, 24}, {20.3f, 17.8f, 24, 24}, 33, SDL_FLIP_NONE, {255, 220, 120, 200}},
    {{0, 0, 24, 24},
     {5.5f, 30.25f, 41.5f, 13.2f},
     -117.5,
     SDL_FLIP_HORIZONTAL,
     {255, 255, 255, 255}},
    {{4, 2, 16, 19}, {30, 4, 9.6f, 11.4f}, 245, SDL_FLIP_VERTICAL, {40, 90, 255, 128}},
    {{0, 0, 24, 24}, {-6.7f, -3.1f, 60, 60}, 12, SDL_FLIP_NONE, {255, 255, 255, 255}},
    {{0, 0, 24, 24}, {10, 10, 24, 24}, 0, SDL_FLIP_NONE, {255, 255, 255, 255}},
};

TEST(TransformedCopy, DrawingInPiecesGivesThePixelsOfTheWhole) {
    const picture src = noise(24, 24, 3);
    const picture background = noise(64, 56, 4);
    for (const transformed_copy& c : sample_copies) {
        SCOPED_TRACE(c.degrees);
        // The pieces do not overlap, so each pixel is blended once, as in the whole. The last
        // column starts at 63 and the last row at 55, so their clips reach past the 64 x 56
        // surface and must be cut there too.
        const picture whole(background), pieces(background);
        draw(src, whole, c);
        // Odd pieces, so their edges cut the copy everywhere.
        for (int y = 0; y < 56; y += 5)
            for (int x = 0; x < 64; x += 7)
                draw_transformed_copy(src.source(), pieces.target(), c, {x, y, 7, 5});
        EXPECT_TRUE(pieces.same_colours(whole));
        // Keeps the comparison above from passing because neither picture was drawn on.
        EXPECT_GT(whole.against(background).pixels, 0);
    }
}

TEST(TransformedCopy, ClipsAtEveryEdgeOfTheSurfaceAndOfTheClip) {
    // A 40 x 40 surface that is the middle of a 120 x 120 one: a copy over its edge must draw what
    // the large surface shows there and write nothing around it.
    const picture src = noise(24, 24, 5);
    const picture big_background = noise(120, 120, 6);
    const struct {
        const char* what;
        float x, y;
    } cases[] = {
        {"over the left edge", -10.5f, 8}, {"over the right edge", 27, 8},
        {"over the top", 9, -12.25f},      {"over the bottom", 9, 29.5f},
        {"over a corner", -9, -9},         {"over the opposite corner", 30, 31},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        for (double degrees : {0.0, 40.0}) {
            transformed_copy c{
                {0, 0, 24, 24}, {k.x, k.y, 24, 24}, degrees, SDL_FLIP_NONE, {255, 200, 200, 230}};
            const picture big(big_background), view(big_background);
            // Moves the copy from the small surface's coordinates to the large one's: x of -10.5
            // becomes 29.5, so the copy spans 29.5 to 53.5 and the part from 40 on is what the
            // small surface must show. The places are multiples of a quarter, which floats hold
            // exactly, so subtracting 40 restores them.
            c.dst.x += 40;
            c.dst.y += 40;
            draw(src, big, c);
            c.dst.x -= 40;
            c.dst.y -= 40;
            // The small surface is a window into `view`: it starts at (40, 40) and keeps the large
            // pitch, so one row down is one row down in `view`. A write just past its edge lands
            // in the margin, where the loop below sees it.
            const target_pixels middle{&view.at(40, 40), view.s->pitch, 40, 40};
            draw_transformed_copy(src.source(), middle, c, {0, 0, 40, 40});
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x) {
                    // Inside the window the pixels must equal the large drawing, outside it the
                    // untouched background. The comparison takes in alpha as well.
                    const bool inside = x >= 40 && x < 80 && y >= 40 && y < 80;
                    ASSERT_EQ(view.at(x, y), (inside ? big : big_background).at(x, y))
                        << x << ", " << y;
                }
            // The same cut made by a clip on the large surface.
            const picture clipped(big_background);
            c.dst.x += 40;
            c.dst.y += 40;
            draw_transformed_copy(src.source(), clipped.target(), c, {40, 40, 40, 40});
            EXPECT_TRUE(clipped.same_colours(view));
        }
    }
}

TEST(TransformedCopy, DrawsNothingOffTheSurfaceOrWhenEmpty) {
    const picture src = noise(24, 24, 7);
    const picture background = noise(32, 32, 8);
    // Each comparison with NaN is false, so a size check written as `w <= 0` would let it through.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // The turned case misses narrowly: its centre is at x = 50 and half the diagonal of a 24-pixel
    // square is about 17, so its nearest corner is at about 33, past the surface's last column,
    // 31. The place 3e9 is beyond a 32-bit int and would overflow if converted before being
    // limited.
    const struct {
        const char* what;
        // A source rectangle that leaves the 24 x 24 picture, such as x 8 with width 24, draws
        // nothing at all; it is not trimmed to the part that exists.
        transformed_copy c;
        SDL_Rect clip;
    } cases[] = {
        {"left of the surface", {{0, 0, 24, 24}, {-30, 4, 24, 24}, 0}, {0, 0, 32, 32}},
        {"right of it, turned", {{0, 0, 24, 24}, {38, 4, 24, 24}, 45}, {0, 0, 32, 32}},
        {"above it", {{0, 0, 24, 24}, {4, -25, 24, 24}, 0}, {0, 0, 32, 32}},
        {"below it", {{0, 0, 24, 24}, {4, 32, 24, 24}, 180}, {0, 0, 32, 32}},
        {"far away", {{0, 0, 24, 24}, {3e9f, -3e9f, 24, 24}, 10}, {0, 0, 32, 32}},
        {"outside its clip", {{0, 0, 24, 24}, {0, 0, 10, 10}, 0}, {12, 12, 10, 10}},
        {"an empty clip", {{0, 0, 24, 24}, {0, 0, 24, 24}, 0}, {4, 4, 0, 0}},
        {"no width", {{0, 0, 24, 24}, {4, 4, 0, 24}, 30}, {0, 0, 32, 32}},
        {"a negative height", {{0, 0, 24, 24}, {4, 4, 24, -5}, 30}, {0, 0, 32, 32}},
        {"no place", {{0, 0, 24, 24}, {nan, nan, nan, nan}, 30}, {0, 0, 32, 32}},
        {"an empty source", {{0, 0, 0, 24}, {4, 4, 24, 24}, 30}, {0, 0, 32, 32}},
        {"a negative source", {{10, 10, -4, -4}, {4, 4, 24, 24}, 0}, {0, 0, 32, 32}},
        {"a source past the picture", {{8, 0, 24, 24}, {4, 4, 24, 24}, 0}, {0, 0, 32, 32}},
        {"a source before it", {{0, -1, 24, 24}, {4, 4, 24, 24}, 0}, {0, 0, 32, 32}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const picture out(background);
        draw_transformed_copy(src.source(), out.target(), k.c, k.clip);
        EXPECT_TRUE(out.same_colours(background));
    }
    // The bounds of an empty copy are empty too; either side may be the one that is zero or
    // negative.
    const SDL_Rect none = transformed_copy_bounds({4, 4, -1, 3}, 20);
    EXPECT_TRUE(none.w <= 0 || none.h <= 0);
}

TEST(TransformedCopy, LooksAsSdlsOwnTurnedCopy) {
    // SDL places a turned copy at whole pixels and leaves out its outermost half pixel, so the
    // edges may differ by a pixel's smoothing; inside, both sample the same texels.
    const struct {
        const char* what;
        transformed_copy c;
    } cases[] = {
        {"a particle turned",
         {{0, 0, 24, 24}, {20, 18, 24, 24}, 33, SDL_FLIP_NONE, {255, 230, 140, 255}}},
        {"a large one, faded",
         {{0, 0, 24, 24}, {8, 6, 48, 48}, 161, SDL_FLIP_NONE, {255, 255, 255, 150}}},
        {"flipped and turned back",
         {{0, 0, 24, 24}, {17, 9, 30, 40}, -71, SDL_FLIP_HORIZONTAL, {120, 255, 200, 255}}},
        {"upside down and a quarter turn",
         {{0, 0, 24, 24}, {20, 20, 24, 24}, 90, SDL_FLIP_VERTICAL, {255, 255, 255, 255}}},
    };
    // Noise would not do here: a small shift in the sampling place would give quite different
    // colours, while the smooth spot changes little between neighbours.
    const picture src = spot(24);
    const picture background(64, 64, 0xff203040u);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const picture mine(background);
        draw(src, mine, k.c);
        const picture sdl = sdl_copy(src, background, k.c);
        // `drawn` counts pixels that either picture changed, so one drawn by just one of them
        // still counts. `far_off` counts those with a channel more than 12 apart.
        int far_off = 0, drawn = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                int m = 0;
                for (int shift : {0, 8, 16})
                    m = std::max(m, std::abs(static_cast<int>((mine.at(x, y) >> shift) & 255) -
                                             static_cast<int>((sdl.at(x, y) >> shift) & 255)));
                far_off += m > 12;
                drawn +=
                    mine.at(x, y) != background.at(x, y) || sdl.at(x, y) != background.at(x, y);
            }
        // Guards against two nearly empty pictures agreeing with each other.
        EXPECT_GT(drawn, 400);
        // At most one drawn pixel in twenty may be far off: with 500 drawn, 25 pass and 26 fail.
        // The check below also limits how wrong any one of them may be.
        EXPECT_LE(far_off * 20, drawn) << far_off << " of " << drawn;
        EXPECT_LE(mine.against(sdl).most, 64);
    }
}

}  // namespace
}  // namespace wingle::testing
