// Rasters kept on disk across launches: a hit gives back the very pixels that were stored, a
// stored raster serves only its own content and size, and an entry that fails its check is
// ignored and written again.
#include "platform/render/raster_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

namespace fs = std::filesystem;

// The caller owns the surface and frees it. Every pixel differs from its neighbours, so shifted or
// swapped rows do not go unnoticed.
SDL_Surface* pattern(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // The pitch is a row's length in bytes and may be more than four times the width, so rows
        // are stepped in bytes before the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        // At 37 by 21 the largest sum is 36 * 7919 + 20 = 285104, which stays within the low 24
        // bits. The alpha byte therefore stays 0x80 and the pixels are half transparent.
        for (int x = 0; x < w; ++x) row[x] = 0x80000000u | static_cast<uint32_t>(x * 7919 + y);
    }
    return s;
}

// Compares only the w * 4 bytes of each row that hold pixels, since padding may differ between two
// surfaces. Both must use the same four-byte format.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

TEST(RasterCache, AHitGivesBackTheStoredPixelsAndOnlyForItsContentAndSize) {
    scratch_folder dir;
    SDL_Surface* made = pattern(37, 21);
    {
        RasterCache cache(dir.path);
        EXPECT_EQ(cache.load(42, 40, 21), nullptr);  // nothing stored yet
        // The size in the key is 40 by 21 while the raster is 37 by 21, so a cache that mixed up
        // the two would be found out.
        cache.store(42, 40, 21, made);
    }  // closing finishes the write
    RasterCache cache(dir.path);
    SDL_Surface* read = cache.load(42, 40, 21);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(same_pixels(made, read));        // the raster's own size, not the size asked for
    EXPECT_EQ(cache.load(43, 40, 21), nullptr);  // another content
    EXPECT_EQ(cache.load(42, 41, 21), nullptr);  // another size
    EXPECT_EQ(cache.load(42, 40, 20), nullptr);
    // A loaded surface belongs to the caller, just like the one made here.
    SDL_FreeSurface(read);
    SDL_FreeSurface(made);
}

TEST(RasterCache, WithoutAFolderNothingIsKept) {
    RasterCache off("");
    SDL_Surface* s = pattern(4, 4);
    off.store(1, 4, 4, s);
    off.flush();
    EXPECT_FALSE(off.enabled());
    EXPECT_EQ(off.load(1, 4, 4), nullptr);
    SDL_FreeSurface(s);
}

// A long session keeps the folder under its bound as it writes, and the newest stay.
TEST(RasterCache, TheFolderStaysUnderItsBoundWhileTheGamePlays) {
    scratch_folder dir;
    SDL_Surface* s = pattern(16, 16);  // about 1 KiB a file
    constexpr size_t bound = 8 << 10;
    RasterCache cache(dir.path, bound);
    for (uint64_t content = 1; content <= 60; ++content) cache.store(content, 16, 16, s);
    cache.flush();
    uintmax_t held = 0;
    for (const auto& f : fs::directory_iterator(dir.path)) held += f.file_size();
    EXPECT_LE(held, bound);
    EXPECT_GT(held, bound / 2);
    SDL_Surface* newest = cache.load(60, 16, 16);
    EXPECT_NE(newest, nullptr);
    SDL_FreeSurface(newest);
    SDL_FreeSurface(s);
}

TEST(RasterCache, ALaunchReadsAheadWhatTheLastFirstFrameReadAndStillChecksIt) {
    scratch_folder dir;
    SDL_Surface* made = pattern(37, 21);
    SDL_Surface* other = pattern(10, 10);
    {
        RasterCache cache(dir.path);
        cache.store(42, 40, 21, made);
        cache.store(7, 10, 10, other);
    }
    const fs::path list = fs::path(dir.path) / "first-frame.list";
    auto launch = [&](const std::function<void(RasterCache&)>& first_frame,
                      const std::function<void(RasterCache&)>& after = nullptr) {
        RasterCache cache(dir.path);
        cache.read_ahead();
        first_frame(cache);
        cache.first_frame_drawn();
        if (after) after(cache);
    };
    auto loads = [](RasterCache& c, uint64_t content, int w, int h) {
        SDL_Surface* s = c.load(content, w, h);
        const bool hit = s != nullptr;
        SDL_FreeSurface(s);
        return hit;
    };
    // No list yet; the first frame's reads, hits or not, become one.
    launch([&](RasterCache& c) {
        EXPECT_TRUE(loads(c, 7, 10, 10));
        EXPECT_TRUE(loads(c, 42, 40, 21));
        EXPECT_FALSE(loads(c, 99, 5, 5));
    });
    ASSERT_TRUE(fs::exists(list));
    const auto written = fs::last_write_time(list);
    // The next launch has them in memory before its first frame asks: a file gone meanwhile is
    // still there for it, once; the same reads leave the list as it was.
    launch(
        [&](RasterCache& c) {
            EXPECT_TRUE(loads(c, 7, 10, 10));  // the read-ahead is over from the first load on
            fs::remove(c.path_of(42, 40, 21));
            SDL_Surface* read = c.load(42, 40, 21);
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(same_pixels(made, read));
            SDL_FreeSurface(read);
            EXPECT_FALSE(loads(c, 99, 5, 5));
        },
        [&](RasterCache& c) { EXPECT_FALSE(loads(c, 42, 40, 21)); });
    EXPECT_EQ(fs::last_write_time(list), written);
    // A file spoiled on disk is not taken from the read-ahead either.
    {
        RasterCache cache(dir.path);
        cache.store(42, 40, 21, made);
    }
    {
        std::fstream f(RasterCache(dir.path).path_of(42, 40, 21),
                       std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(100);
        f.put('\x5a');
    }
    launch([&](RasterCache& c) {
        EXPECT_TRUE(loads(c, 7, 10, 10));
        EXPECT_FALSE(loads(c, 42, 40, 21));
    });
    SDL_FreeSurface(other);
    SDL_FreeSurface(made);
}

TEST(RasterCache, ContentHashesTellApartWhatDiffersAnywhere) {
    std::vector<unsigned char> bytes(1000, 7);
    const uint64_t base = content_hash(bytes.data(), bytes.size());
    EXPECT_EQ(content_hash(bytes.data(), bytes.size()), base);
    // One bit is flipped at the first byte, at two places inside and at the last byte, so a hash
    // that skips the tail or looks only at the start fails.
    for (size_t at : {size_t{0}, size_t{31}, size_t{500}, size_t{999}}) {
        auto other = bytes;
        other[at] ^= 1;
        EXPECT_NE(content_hash(other.data(), other.size()), base) << "byte " << at;
    }
    // The bytes are all 7, so dropping the last one changes nothing but the length, and the length
    // must count. The next check does the same for the extra argument: equal bytes, another hash.
    EXPECT_NE(content_hash(bytes.data(), bytes.size() - 1), base);
    EXPECT_NE(content_hash(bytes.data(), bytes.size(), 1), base);
}

// The art's rasters through the texture cache, as the game makes them.
class ArtOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(art_.path + "/art");
        write_art(
            "<rect width='64' height='32' fill='#ff0000'/><circle cx='40' cy='16' r='9' "
            "fill='#00ff80'/>");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void write_art(const std::string& body) {
        std::ofstream(art_.path + "/art/pic.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 32'>" << body << "</svg>";
    }
    // One launch: the texture cache asks for the picture at a size; what it made and read, and
    // the stored file.
    struct launch {
        int made = 0, read = 0, w = 0, h = 0;
    };
    // Both caches are new on each call, so the counts cover this launch alone and only the folder
    // carries anything over. The disk cache is declared first because the texture cache points to
    // it; it is also destroyed last, which finishes its write before the caller looks at the
    // folder. The result is built before either is destroyed, so reading the texture's size is
    // still valid.
    launch show(int w, int h) {
        RasterCache disk(cache_.path);
        TextureCache textures(renderer_, art_.path + "/art", &disk);
        const auto& t = textures.get("pic.svg", w, h);
        return {textures.rasters_made(), textures.rasters_read(), t.w, t.h};
    }
    std::vector<fs::path> stored() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(cache_.path)) files.push_back(e.path());
        return files;
    }

    scratch_folder art_, cache_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(ArtOnDisk, ASecondLaunchReadsWhatTheFirstMade) {
    const launch first = show(128, 64);
    EXPECT_EQ(first.made, 1);
    ASSERT_EQ(stored().size(), 1u);
    const launch second = show(128, 64);
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(second.read, 1);
    EXPECT_EQ(second.w, first.w);
    EXPECT_EQ(second.h, first.h);
    // Another size, or the same file with other content, is made anew.
    EXPECT_EQ(show(100, 50).made, 1);
    write_art("<rect width='64' height='32' fill='#0000ff'/>");
    // Name and size are those of the first launch, so only the changed content can explain a new
    // raster.
    EXPECT_EQ(show(128, 64).made, 1);
    // Red at 128 by 64, red at 100 by 50 and blue at 128 by 64: the entry for the old content is
    // not removed.
    EXPECT_EQ(stored().size(), 3u);
}

TEST_F(ArtOnDisk, AnEntryThatFailsItsCheckIsIgnoredAndWrittenAgain) {
    // Each function spoils a copy of the good entry in one way, in its length or in a single byte.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damage = {
        {"a pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 4); }},
        {"bytes added", [](std::string& b) { b += "more"; }},
        {"another magic", [](std::string& b) { b[0] = 'X'; }},
        {"another size in its header", [](std::string& b) { b[16] ^= 1; }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    show(128, 64);
    const fs::path file = stored().at(0);
    std::ifstream in(file, std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    for (const auto& [what, spoil] : damage) {
        std::string bad = good;
        spoil(bad);
        // The stream closes with the statement, so the spoiled bytes are in the file before the
        // next launch reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bad;
        const launch after = show(128, 64);
        EXPECT_EQ(after.made, 1) << what;
        EXPECT_EQ(after.read, 0) << what;
        std::ifstream again(file, std::ios::binary);
        // Comparing whole files also requires that the same raster is stored as the same bytes
        // each time.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), good) << what;
        EXPECT_EQ(show(128, 64).read, 1) << what;
    }
}

TEST_F(ArtOnDisk, TextsToo) {
    const std::string font = asset_dir() + "/fonts/Comfortaa-Bold.ttf";
    // Each call is one launch over the shared folder. The sizes are copied out before the caches
    // go, and a null text gives 0, so a failure shows up in the check on w instead of as a crash.
    auto texts = [&](const std::string& text) {
        RasterCache disk(cache_.path);
        TextCache cache(renderer_, font, &disk);
        const TextCache::Text* t = cache.get(text, 40, 0, text_align::center, 3);
        return std::tuple{cache.texts_made(), cache.texts_read(), t ? t->w : 0, t ? t->h : 0};
    };
    const auto [made, read, w, h] = texts("BEST 12");
    EXPECT_EQ(made, 1);
    EXPECT_GT(w, 0);
    // Nothing made, one text read, and the size of the first launch.
    EXPECT_EQ(texts("BEST 12"), std::tuple(0, 1, w, h));
    EXPECT_EQ(std::get<0>(texts("BEST 13")), 1);
}

}  // namespace
}  // namespace wingle::testing
