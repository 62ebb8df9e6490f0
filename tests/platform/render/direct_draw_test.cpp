// Copies drawn by our own code into the software renderer's output give SDL's pixels exactly.
#include "platform/render/direct_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/frame_cache.h"
#include "platform/render/texture_cache.h"

namespace wingle::testing {
namespace {

// Twice the 24 by 20 test pictures each way, so a copy can lie wholly inside, hang over an edge or
// be cut by a clip. ground_pixel counts on H staying small: its y * 6 reaches 234 at y = 39 and
// has to fit in one byte.
constexpr int W = 48, H = 40;
constexpr SDL_Color white{255, 255, 255, 255};

// Every alpha that SDL treats apart (0, 255) and some between, over colours from dark to bright.
uint32_t source_pixel(int x, int y) {
    // Eight neighbours in a row take all eight alphas, and each row starts three further on, so no
    // column keeps one alpha. Pixel (1, 2) takes alphas[7], which is 255.
    static const uint32_t alphas[] = {0, 1, 64, 127, 128, 200, 254, 255};
    const uint32_t a = alphas[(x + 3 * y) % 8];
    // The colours are not premultiplied: a pixel with alpha 0 may still carry colour, which shows
    // up if a copy wrongly uses it. Pixel (1, 0) is 0x01111d00.
    return a << 24 | static_cast<uint32_t>(x * 17 % 256) << 16 |
           static_cast<uint32_t>((x + y) * 29 % 256) << 8 | static_cast<uint32_t>(y * 41 % 256);
}

// What lies under the copies, its alpha varied too (an output with alpha blends it).
uint32_t ground_pixel(int x, int y) {
    // The remainder is taken before the subtraction, so red stays within 0 to 255; at x = 47 it is
    // 255 - 235 = 20.
    return static_cast<uint32_t>((x * 7 + y * 13) % 256) << 24 |
           static_cast<uint32_t>(255 - x * 5 % 256) << 16 | static_cast<uint32_t>(y * 6) << 8 |
           static_cast<uint32_t>((x ^ y) * 9 % 256);
}

// The caller frees the surface. The pixel function is a plain function pointer, so a lambda passed
// here cannot capture anything.
SDL_Surface* filled(int w, int h, uint32_t (*pixel)(int, int)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes, not pixels, so the row address is worked out on a char pointer
        // before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
    }
    return s;
}

// A software renderer on a surface of the window's layout (RGB888) or with alpha (ARGB8888),
// its pictures made as the game makes them.
struct Output {
    // Ends with reset(), so two Outputs of the same format start with equal pixels and can be
    // compared before anything is drawn.
    explicit Output(Uint32 format) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* s = filled(24, 20, source_pixel);
        picture = make_texture(renderer, s);
        SDL_FreeSurface(s);
        // The same colours as `picture` with the alpha forced to 255, so blending it and putting
        // it should look the same.
        SDL_Surface* o =
            filled(24, 20, [](int x, int y) { return source_pixel(x, y) | 0xff000000u; });
        solid = make_texture(renderer, o);
        SDL_FreeSurface(o);
        // As SDL makes a picture from a surface, its pixels its own: always SDL's to draw.
        SDL_Surface* k = filled(24, 20, source_pixel);
        kept = SDL_CreateTextureFromSurface(renderer, k);
        // Blending and linear scaling are set by hand here because this texture does not go
        // through make_texture.
        SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(kept, SDL_ScaleModeLinear);
        SDL_FreeSurface(k);
        reset();
    }
    // The order matters: SDL_DestroyRenderer frees the textures still belonging to the renderer,
    // so they go first, and the renderer draws into the surface, so the surface goes last.
    ~Output() {
        SDL_DestroyTexture(picture);
        SDL_DestroyTexture(solid);
        SDL_DestroyTexture(kept);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Writes the ground straight to the surface, past the renderer. Commands still queued in the
    // renderer would land on top of it later, so the tests flush before they come back here.
    void reset() {
        SDL_Surface* g = filled(W, H, ground_pixel);
        SDL_SetClipRect(surface, nullptr);               // the renderer leaves its last clip on it
        SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);  // put, not blended over the last case
        SDL_BlitSurface(g, nullptr, surface, nullptr);
        SDL_FreeSurface(g);
    }
    // Every byte, the unused one of RGB888 too.
    size_t pixels_unlike(const Output& o) const {
        // Goes row by row by each surface's own pitch, so padding at the end of a row is not
        // compared. Each differing pixel adds one, however many of its bytes differ.
        size_t n = 0;
        for (int y = 0; y < H; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(
                static_cast<const char*>(surface->pixels) + y * surface->pitch);
            const auto* b = reinterpret_cast<const uint32_t*>(
                static_cast<const char*>(o.surface->pixels) + y * o.surface->pitch);
            for (int x = 0; x < W; ++x) n += a[x] != b[x];
        }
        return n;
    }

    // Stored row after row without padding, pixel (x, y) at y * W + x, the index that changed()
    // uses: (3, 2) is entry 99.
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> v;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) v.push_back(at(x, y));
        return v;
    }
    // The largest difference in a colour channel, and the pixels changed outside `bounds`.
    int most_unlike(const Output& o) const {
        // The top byte is left out, unlike in pixels_unlike: 0x00ff8040 against 0x00fc8041 differs
        // by 3 in red and 1 in blue, which gives 3.
        int most = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(static_cast<int>((at(x, y) >> shift) & 255) -
                                                   static_cast<int>((o.at(x, y) >> shift) & 255)));
        return most;
    }
    // `before` has to come from pixels() of an Output of the same size. With `outside` null the
    // whole output is counted; otherwise the pixels within that rectangle are passed over.
    size_t changed(const std::vector<uint32_t>& before, const SDL_Rect* outside = nullptr) const {
        size_t n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // SDL_PointInRect leaves out the right and bottom edges, so a pixel at x + w
                // already counts as outside.
                const SDL_Point p{x, y};
                n += !(outside && SDL_PointInRect(&p, outside)) &&
                     at(x, y) != before[static_cast<size_t>(y * W + x)];
            }
        return n;
    }
    // The coordinates are not checked; callers stay within W and H.
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const char*>(surface->pixels) +
                                                 y * surface->pitch)[x];
    }

    // These are owning raw pointers that the destructor frees, so an Output is handed on by
    // reference: a copy would free them a second time.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture *picture, *solid, *kept;
};

// Splits a 24 by 20 picture at x = 12, the left part marked opaque and the right one blended. The
// left half of `picture` does have lower alphas, but both sides of a comparison get the same
// parts, so their pixels can still be held against each other.
const std::vector<TexturePart> halves{{{0, 0, 12, 20}, true}, {{12, 0, 12, 20}, false}};

// Records one copy in a throwaway list and returns that command by value. The arguments that
// change most come first here, so their order differs from DrawList::copy. A `parts` vector should
// outlive the command; `halves` does, being at namespace scope.
DrawList::command copy_of(SDL_Texture* t, SDL_FRect d, SDL_BlendMode blend,
                          const SDL_Rect* src = nullptr,
                          const std::vector<TexturePart>* parts = nullptr, SDL_Color mod = white,
                          double degrees = 0, SDL_RendererFlip flip = SDL_FLIP_NONE) {
    DrawList l;
    l.copy(t, src, d, degrees, flip, mod, blend, parts);
    return l.commands().front();
}

// The tests run for both layouts because an output with alpha has its fourth byte blended as well,
// while in RGB888 that byte is unused.
const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888};

// Each case is drawn twice, by DirectDraw into one output and by SDL into another, and the two
// surfaces must then match in all four bytes.
TEST(DirectDraw, CopiesOneToOneGiveSdlsOwnPixels) {
    struct Case {
        std::string what;
        // Takes the Output because a texture belongs to one renderer: the same case is built once
        // with the direct textures and once with SDL's.
        std::function<DrawList::command(const Output&)> copy;
        std::optional<SDL_Rect> clip;
    };
    // Lies inside the 24 by 20 picture and has the size of the place it is copied to, 10 by 9, so
    // the copy stays one to one.
    const SDL_Rect inner{2, 3, 10, 9};
    const std::vector<Case> cases{
        {"blended, every kind of alpha",
         [](const Output& o) {
             return copy_of(o.picture, {5, 4, 24, 20}, SDL_BLENDMODE_BLEND);
         },
         {}},
        {"without blending, the picture's alpha whatever it is",
         [](const Output& o) {
             return copy_of(o.picture, {5, 4, 24, 20}, SDL_BLENDMODE_NONE);
         },
         {}},
        {"opaque",
         [](const Output& o) {
             return copy_of(o.solid, {0, 0, 24, 20}, SDL_BLENDMODE_NONE);
         },
         {}},
        {"over the output's left, top, right and bottom edges",
         [](const Output& o) {
             // Only the lower right 17 by 15 pixels show, so reading has to start at (7, 5) of the
             // picture.
             return copy_of(o.picture, {-7, -5, 24, 20}, SDL_BLENDMODE_BLEND);
         },
         {}},
        {"... and past its far corner",
         [](const Output& o) {
             // 13 columns and 10 rows are left before the output ends at 48 by 40.
             return copy_of(o.picture, {35, 30, 24, 20}, SDL_BLENDMODE_BLEND);
         },
         {}},
        {"cut by the clip",
         [](const Output& o) {
             // The clip leaves columns 9 to 19 and rows 7 to 23, so the first pixel read is (4, 3)
             // of the picture.
             return copy_of(o.picture, {5, 4, 24, 20}, SDL_BLENDMODE_BLEND);
         },
         SDL_Rect{9, 7, 11, 30}},
        {"a clip reaching outside the output",
         [](const Output& o) {
             // The copy and the clip both run past the output, which is the tightest limit: 18 by
             // 15 pixels remain. Cutting by the clip alone would write beyond the surface.
             return copy_of(o.solid, {30, 25, 24, 20}, SDL_BLENDMODE_NONE);
         },
         SDL_Rect{20, 20, 100, 100}},
        {"a clip away from the copy draws nothing",
         [](const Output& o) {
             // The copy ends at column 28 and the clip begins at 40. Drawing nothing still counts
             // as handled: draw() has to return true and drawn() has to be 1.
             return copy_of(o.picture, {5, 4, 24, 20}, SDL_BLENDMODE_BLEND);
         },
         SDL_Rect{40, 0, 8, 8}},
        {"a part of the picture",
         [&](const Output& o) {
             return copy_of(o.picture, {20, 11, 10, 9}, SDL_BLENDMODE_BLEND, &inner);
         },
         {}},
        {"by its opaque and blended parts, clipped",
         [](const Output& o) {
             // The clip cuts both parts at the top and bottom: rows 10 to 23 of the output show
             // rows 2 to 15 of the picture.
             return copy_of(o.picture, {6, 8, 24, 20}, SDL_BLENDMODE_BLEND, nullptr, &halves);
         },
         SDL_Rect{0, 10, W, 14}},
    };
    for (Uint32 format : formats) {
        Output direct(format), sdl(format);
        DirectDraw d(direct.renderer);
        d.draw_into(direct.surface);
        for (const Case& k : cases) {
            const std::string what = k.what + " into " + SDL_GetPixelFormatName(format);
            direct.reset();
            sdl.reset();
            // Called for each case, and the count checked at the end of the case is 1 each time,
            // so drawn() has to start anew with a frame.
            d.begin_frame();
            // Stops the test at once, since without direct drawing the comparisons below would say
            // nothing.
            ASSERT_TRUE(d.active()) << what;
            EXPECT_TRUE(d.draw(k.copy(direct), k.clip ? &*k.clip : nullptr)) << what;
            DrawList l;
            const DrawList::command c = k.copy(sdl);
            // Set for every case, to null when there is no clip, or the clip of the case before
            // would still hold.
            SDL_RenderSetClipRect(sdl.renderer, k.clip ? &*k.clip : nullptr);
            l.issue_one(sdl.renderer, c);
            // SDL may queue its drawing, so the surface is complete only after a flush. The direct
            // output needs none: draw() has to have written its pixels by the time it returns.
            SDL_RenderFlush(sdl.renderer);
            EXPECT_EQ(direct.pixels_unlike(sdl), 0u) << what;
            EXPECT_EQ(d.drawn(), 1u) << what;
        }
    }
}

// Blended copies turned, scaled, flipped, tinted or faded are drawn in one pass, at the whole
// pixels where SDL places them: where SDL copies whole pixels too (a tint, a flip, a quarter turn)
// they give SDL's pixels, within the rounding of SDL's untinted blend (>> 8 twice, ours / 255);
// elsewhere they stay within the copy's place (transformed_copy_test holds their smoothing against
// SDL's).
TEST(DirectDraw, DrawsTurnedScaledFlippedAndTintedCopiesInOnePass) {
    const SDL_Color tint{255, 128, 255, 255}, faded{255, 255, 255, 128}, both{90, 200, 255, 77};
    // The largest difference a channel can have, so the comparison with SDL passes whatever comes
    // out. Such cases rest on the checks of the return values, the changed pixels and the bounds.
    constexpr int anywhere = 255;
    const struct {
        std::string what;
        std::function<DrawList::command(const Output&)> copy;
        int most;  // unlike SDL's pixels by at most this in a channel
    } cases[] = {
        {"tinted",
         [&](const Output& o) {
             return copy_of(o.picture, {5, 4, 24, 20}, SDL_BLENDMODE_BLEND, nullptr, nullptr, tint);
         },
         0},
        {"faded",
         [&](const Output& o) {
             return copy_of(o.picture, {5, 4, 24, 20}, SDL_BLENDMODE_BLEND, nullptr, nullptr,
                            faded);
         },
         0},
        {"tinted and faded, between pixels",
         [&](const Output& o) {
             // Neither edge falls on a whole pixel, and still no difference is allowed: the copy
             // has to be moved to the same whole pixels as SDL's.
             return copy_of(o.picture, {5.6f, 4.3f, 24, 20}, SDL_BLENDMODE_BLEND, nullptr, nullptr,
                            both);
         },
         0},
        {"between pixels",
         [](const Output& o) {
             return copy_of(o.picture, {5.5f, 4, 24, 20}, SDL_BLENDMODE_BLEND);
         },
         3},
        {"flipped",
         [](const Output& o) {
             return copy_of(o.picture, {5, 4, 24, 20}, SDL_BLENDMODE_BLEND, nullptr, nullptr, white,
                            0, SDL_FLIP_HORIZONTAL);
         },
         3},
        {"a quarter turn, flipped upside down",
         [](const Output& o) {
             // A quarter turn makes 24 by 20 into 20 by 24, so picture pixels still land one on
             // one and a small tolerance is enough.
             return copy_of(o.picture, {5, 4, 24, 20}, SDL_BLENDMODE_BLEND, nullptr, nullptr, white,
                            90, SDL_FLIP_VERTICAL);
         },
         3},
        {"by its parts, tinted: blended whole, its opaque parts blend to themselves",
         [&](const Output& o) {
             return copy_of(o.solid, {6, 8, 24, 20}, SDL_BLENDMODE_BLEND, nullptr, &halves, tint);
         },
         2},
        {"scaled",
         [](const Output& o) {
             // 24 columns stretched over 30 have to be smoothed, and that may differ from SDL's
             // smoothing.
             return copy_of(o.picture, {5, 4, 30, 20}, SDL_BLENDMODE_BLEND);
         },
         anywhere},
        {"turned, over the output's edge",
         [](const Output& o) {
             return copy_of(o.picture, {30, 25, 24, 20}, SDL_BLENDMODE_BLEND, nullptr, nullptr,
                            white, 30);
         },
         anywhere},
    };
    for (Uint32 format : formats) {
        Output direct(format), sdl(format);
        DirectDraw d(direct.renderer);
        d.draw_into(direct.surface);
        for (const auto& k : cases) {
            const std::string what = k.what + " into " + SDL_GetPixelFormatName(format);
            direct.reset();
            sdl.reset();
            // Taken after the reset, so what differs from it later was changed by this case's
            // copy.
            const std::vector<uint32_t> before = direct.pixels();
            d.begin_frame();
            const DrawList::command c = k.copy(direct);
            // cuts_alike() and draw() have to agree on a command; the next test holds them to the
            // same for refused ones.
            EXPECT_TRUE(d.cuts_alike(c)) << what;
            EXPECT_TRUE(d.draw(c, nullptr)) << what;
            DrawList l;
            l.issue_one(sdl.renderer, k.copy(sdl));
            SDL_RenderFlush(sdl.renderer);
            EXPECT_LE(direct.most_unlike(sdl), k.most) << what;
            // The copies have 480 pixels or more, some see-through or beyond the edge. Asking for
            // over 100 changed ones catches a draw() that returns true and writes nothing, which
            // the loose limits above would let through.
            EXPECT_GT(direct.changed(before), 100u) << what;
            // The result is dereferenced unchecked, which holds because every case here lies at
            // least partly on the output.
            const SDL_Rect place = *command_bounds(c, std::nullopt, W, H);
            EXPECT_EQ(direct.changed(before, &place), 0u) << what;
        }
    }
}

// A refusal has to be complete: draw() returns false with no pixel touched, so the caller can hand
// the same command to SDL without drawing anything twice.
TEST(DirectDraw, LeavesToSdlWhatItDoesNotDrawAlike) {
    const struct {
        std::string what;
        std::function<DrawList::command(const Output&)> copy;
    } cases[] = {
        {"added",
         [](const Output& o) {
             return copy_of(o.picture, {5, 4, 24, 20}, SDL_BLENDMODE_ADD);
         }},
        {"turned without blending",
         [](const Output& o) {
             return copy_of(o.solid, {5, 4, 24, 20}, SDL_BLENDMODE_NONE, nullptr, nullptr, white,
                            30);
         }},
        {"from beyond the picture's edge (SDL scales what is left)",
         [](const Output& o) {
             // Reaches to column 32 of a picture 24 wide. SDL cuts the source to the 8 columns
             // that exist and stretches them over the 16 of the destination, so the copy is no
             // longer one to one.
             const SDL_Rect past{16, 0, 16, 20};
             return copy_of(o.picture, {5, 4, 16, 20}, SDL_BLENDMODE_BLEND, &past);
         }},
    };
    // `before` is never drawn into: it keeps the ground that both constructors laid down and
    // stands for the untouched output.
    Output o(SDL_PIXELFORMAT_RGB888), before(SDL_PIXELFORMAT_RGB888);
    DirectDraw d(o.renderer);
    d.draw_into(o.surface);
    d.begin_frame();
    for (const auto& k : cases) {
        EXPECT_FALSE(d.cuts_alike(k.copy(o))) << k.what;
        EXPECT_FALSE(d.draw(k.copy(o), nullptr)) << k.what;
        EXPECT_EQ(o.pixels_unlike(before), 0u) << k.what;
    }
    // A picture SDL is to draw unsmoothed.
    SDL_SetTextureScaleMode(o.picture, SDL_ScaleModeNearest);
    // Wider than the picture, so the choice between nearest and linear shows in the pixels.
    EXPECT_FALSE(d.draw(copy_of(o.picture, {5, 4, 30, 20}, SDL_BLENDMODE_BLEND), nullptr));
    SDL_SetTextureScaleMode(o.picture, SDL_ScaleModeLinear);
    // A picture SDL keeps to itself: made static, as SDL makes them from surfaces.
    SDL_Surface* s = filled(8, 8, source_pixel);
    // Textures made from surfaces have static access, and SDL lets only streaming ones be locked
    // to reach their pixels.
    SDL_Texture* kept = SDL_CreateTextureFromSurface(o.renderer, s);
    SDL_FreeSurface(s);
    EXPECT_FALSE(d.draw(copy_of(kept, {0, 0, 8, 8}, SDL_BLENDMODE_BLEND), nullptr));
    SDL_DestroyTexture(kept);
    // Nor into a picture drawn as the target.
    SDL_Texture* target =
        SDL_CreateTexture(o.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8);
    SDL_SetRenderTarget(o.renderer, target);
    // The frame begins after the target is set: while the renderer draws into a texture, writing
    // to the window's surface would put the copy in the wrong place.
    d.begin_frame();
    EXPECT_FALSE(d.active());
    SDL_SetRenderTarget(o.renderer, nullptr);
    SDL_DestroyTexture(target);
}

// Frame after frame through the frame cache drawing directly, against the same lists drawn whole
// by SDL: SDL's own drawing (the clear, fills, scaled and turned copies of a picture SDL keeps)
// and ours in between, in order, clipped, over a ground that changes only in places.
TEST(DirectDraw, FramesAreTheOnesSdlDraws) {
    for (Uint32 format : formats) {
        Output direct(format), sdl(format);
        FrameCache cache(direct.renderer, format);
        cache.draw_into(direct.surface);
        // Builds the same frame for either output from that output's own textures. It has to
        // depend on nothing but `o` and `i`, or the two lists would differ.
        const auto frame = [](DrawList& l, const Output& o, int i) {
            l.clear({0, 40, 0, 255});
            l.fill({0, 0, W, 20}, {30, 60, 200, 255});
            l.copy(o.solid, nullptr, {0, 20, 24, 20}, 0, SDL_FLIP_NONE, white, SDL_BLENDMODE_NONE);
            l.copy(o.solid, nullptr, {24, 20, 24, 20}, 0, SDL_FLIP_NONE, white, SDL_BLENDMODE_NONE);
            l.copy(o.kept, nullptr, {4, 4, 40, 30}, 0, SDL_FLIP_NONE, white, SDL_BLENDMODE_BLEND);
            l.fill({10, 10, 20, 20}, {200, 30, 30, 100});
            // Moves right from -4 to 10, so in the first frames it is cut by the output's left
            // edge.
            l.copy(o.picture, nullptr, {static_cast<float>(2 * i - 4), 12, 24, 20}, 0,
                   SDL_FLIP_NONE, white, SDL_BLENDMODE_BLEND, &halves);
            l.set_clip(SDL_Rect{8, 0, 30, 26});
            // Moves the other way, from 30 to 9, within the clip, so the two copies come to lie
            // over each other differently in each frame.
            l.copy(o.picture, nullptr, {static_cast<float>(30 - 3 * i), 3, 24, 20}, 0,
                   SDL_FLIP_NONE, white, SDL_BLENDMODE_BLEND);
            l.copy(o.kept, nullptr, {20, 20, 12, 10}, i * 15.0, SDL_FLIP_NONE, white,
                   SDL_BLENDMODE_BLEND);
            l.set_clip(std::nullopt);
            l.copy(o.kept, nullptr, {26, 26, 24, 20}, 0, SDL_FLIP_NONE, {255, 200, 100, 255},
                   SDL_BLENDMODE_BLEND);
        };
        size_t direct_copies = 0;
        for (int i = 0; i < 8; ++i) {
            DrawList a, b;
            frame(a, direct, i);
            frame(b, sdl, i);
            cache.submit(a);
            direct_copies += cache.drawn_directly();
            SDL_RenderFlush(direct.renderer);
            // The reference draws the full list every frame, while the cache may keep what did not
            // change from the frame before. Neither output is reset in between, so an error left
            // standing shows in later frames too.
            b.issue(sdl.renderer, 0, b.commands().size());
            SDL_RenderFlush(sdl.renderer);
            EXPECT_EQ(direct.pixels_unlike(sdl), 0u)
                << SDL_GetPixelFormatName(format) << ", frame " << i;
        }
        // Over eight frames this takes more than one direct copy a frame on average. Without it
        // the test would also pass if everything were left to SDL.
        EXPECT_GT(direct_copies, 8u) << SDL_GetPixelFormatName(format);
    }
}

// Our turned, scaled and tinted copies are drawn again only where a frame changed, cut by those
// places, the copies themselves moving, turning or standing still: the frames are the ones drawn
// whole.
TEST(DirectDraw, FramesDrawnInPlacesAreTheFramesDrawnWhole) {
    for (Uint32 format : formats) {
        Output direct(format), whole(format);
        FrameCache cache(direct.renderer, format);
        cache.draw_into(direct.surface);
        const auto frame = [](DrawList& l, const Output& o, int i) {
            const float f = static_cast<float>(i);
            l.clear({0, 40, 0, 255});
            l.copy(o.solid, nullptr, {0, 20, 24, 20}, 0, SDL_FLIP_NONE, white, SDL_BLENDMODE_NONE);
            // Still, under everything that moves.
            l.copy(o.picture, nullptr, {3, 2, 41, 33}, 17, SDL_FLIP_NONE, {200, 255, 180, 220},
                   SDL_BLENDMODE_BLEND);
            l.copy(o.picture, nullptr, {14, 9, 24, 20}, 0, SDL_FLIP_HORIZONTAL, white,
                   SDL_BLENDMODE_BLEND);
            // A small spark passing over them, turning.
            l.copy(o.picture, nullptr, {3 + 4.3f * f, 6 + 1.7f * f, 7, 6}, 40 * f, SDL_FLIP_NONE,
                   {255, 220, 120, 255}, SDL_BLENDMODE_BLEND);
            l.set_clip(SDL_Rect{6, 4, 33, 29});
            // Turns once, at frame 4, and stands still otherwise, so it is tested both as the
            // thing that changes and as one merely cut by the places of others.
            l.copy(o.picture, nullptr, {20, 14, 18, 15}, i < 4 ? 0 : 250, SDL_FLIP_VERTICAL,
                   {255, 255, 255, 150}, SDL_BLENDMODE_BLEND);
            l.set_clip(std::nullopt);
            l.fill({static_cast<float>(40 - 4 * i), 30, 5, 5}, {200, 30, 30, 255});
        };
        size_t direct_copies = 0, drawn = 0;
        for (int i = 0; i < 9; ++i) {
            DrawList a, b;
            frame(a, direct, i);
            frame(b, whole, i);
            cache.submit(a);
            direct_copies += cache.drawn_directly();
            drawn += cache.drawn();
            SDL_RenderFlush(direct.renderer);
            // The reference goes through our own drawing too, because smoothed copies need not
            // equal SDL's. A new cache each time has no earlier frame to build on and so draws the
            // whole list.
            FrameCache fresh(whole.renderer, format);
            fresh.draw_into(whole.surface);
            // Puts the ground back, so nothing of the frame before can hide a spot that the fresh
            // cache fails to draw.
            whole.reset();
            fresh.submit(b);
            SDL_RenderFlush(whole.renderer);
            EXPECT_EQ(direct.pixels_unlike(whole), 0u)
                << SDL_GetPixelFormatName(format) << ", frame " << i;
        }
        EXPECT_GT(direct_copies, 20u) << SDL_GetPixelFormatName(format);
        // Drawn in places: fewer commands than whole frames.
        EXPECT_LT(drawn, 9u * 8u) << SDL_GetPixelFormatName(format);
    }
}

}  // namespace
}  // namespace wingle::testing
