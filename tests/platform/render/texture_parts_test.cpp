// Which parts of a picture are copied without blending, blended, or skipped: one pixel that is
// not like the rest of its tile decides, whatever its colour.
#include "platform/render/texture_parts.h"

#include <gtest/gtest.h>

#include <optional>

namespace wingle::testing {
namespace {

// 128 x 128 (large enough to be split): the left half clear white, the right half opaque black.
struct half_picture {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    half_picture() {
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) set(x, y, x < 64 ? 0x00ffffffu : 0xff000000u);
    }
    ~half_picture() { SDL_FreeSurface(s); }
    void set(int x, int y, uint32_t argb) {
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = argb;
    }
};

// Whether the part holding (x, y) is opaque; nothing when no part holds it.
std::optional<bool> part_at(const TextureCoverage& c, int x, int y) {
    const SDL_Point p{x, y};
    for (const TexturePart& part : c.parts)
        if (SDL_PointInRect(&p, &part.rect)) return part.opaque;
    return std::nullopt;
}

TEST(TextureParts, OnePixelUnlikeItsTileMakesTheTileBlended) {
    const struct {
        const char* what;
        int x, y;
        uint32_t argb;
        std::optional<bool> tile, beside;  // the pixel's 16-px tile, and the tile right of it
    } cases[] = {
        {"as it is", 3, 3, 0x00ffffffu, std::nullopt, std::nullopt},
        {"a faint pixel in the clear half", 3, 3, 0x01000000u, false, std::nullopt},
        {"a white pixel with no alpha", 3, 3, 0x00000000u, std::nullopt, std::nullopt},
        {"an almost opaque pixel in the opaque half", 70, 5, 0xfe000000u, false, true},
        {"an opaque white pixel in the opaque half", 70, 5, 0xffffffffu, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        half_picture pic;
        pic.set(c.x, c.y, c.argb);
        const TextureCoverage cover = coverage_of(pic.s);
        EXPECT_FALSE(cover.opaque);
        EXPECT_EQ(part_at(cover, c.x, c.y), c.tile);
        EXPECT_EQ(part_at(cover, c.x + 16, c.y), c.beside);
        EXPECT_EQ(part_at(cover, 100, 100), std::optional<bool>(true));
        EXPECT_EQ(part_at(cover, 30, 100), std::nullopt);
    }
}

TEST(TextureParts, AWhollyOpaquePictureIsOneCopy) {
    half_picture pic;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x) pic.set(x, y, 0xff123456u);
    const TextureCoverage cover = coverage_of(pic.s);
    EXPECT_TRUE(cover.opaque);
    EXPECT_TRUE(cover.parts.empty());
}

}  // namespace
}  // namespace wingle::testing
