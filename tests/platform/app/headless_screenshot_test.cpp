// The real binary, headless, writes a picture of the run screen when asked for one.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/process.h"

namespace wingle::testing {
namespace {

// Starts the game binary as a process of its own and checks its exit status, its messages and the
// picture it wrote. read_png() reduces the file to a size and a count of colours, enough to tell a
// drawn screen from an empty one without comparing pixels.
struct picture {
    int w = 0, h = 0;
    size_t colours = 0;
};

picture read_png(const std::string& path) {
    picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    // A missing or unreadable file gives 0 by 0 and no colours, so the caller's checks fail.
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    p.w = s->w;
    p.h = s->h;
    std::set<uint32_t> seen;
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    // Every third pixel of every third row is enough: 640 x 360 samples from a 1920 x 1080
    // picture.
    for (int y = 0; y < s->h; y += 3) {
        // The pitch is in bytes, so it is divided by 4 to step in whole pixels.
        for (int x = 0; x < s->w; x += 3) seen.insert(px[y * s->pitch / 4 + x]);
    }
    p.colours = seen.size();
    SDL_FreeSurface(s);
    return p;
}

TEST(HeadlessScreenshot, ShowsTheRunScreenAtFullSizeWithoutAWindow) {
    temp_dir data;
    const std::string shot = data.path + "/run.png";
    // The picture is due at 1 second, before the game quits at 1.5.
    const auto r =
        run_game_binary({"--headless", "--fast", "--scene", "0_", "--data-dir", data.path,
                         "--screenshot", shot, "--at", "1", "--quit-after", "1.5"},
                        {{"DISPLAY", ""}}, 60);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("screenshot written to " + shot), std::string::npos) << r.err;
    const picture p = read_png(shot);
    EXPECT_EQ(p.w, 1920);
    EXPECT_EQ(p.h, 1080);
    // Sky, hills, borders, ball and text: far more than a blank or a flat fill.
    EXPECT_GT(p.colours, 500u);
}

TEST(HeadlessScreenshot, AnUnwritablePathIsReportedAndTheGameStillEnds) {
    temp_dir data;
    const auto r = run_game_binary(
        {"--headless", "--fast", "--scene", "0_", "--data-dir", data.path, "--screenshot",
         data.path + "/no/such/dir/x.png", "--at", "0.5", "--quit-after", "1"},
        60);
    // A failed screenshot must not change the exit status.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("could not write the screenshot"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace wingle::testing
