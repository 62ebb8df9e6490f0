// The screen as the share and capture code read it: the frame drawn, in R, G, B, A order.
#include "platform/app/sdl_screen_reader.h"

#include <gtest/gtest.h>

namespace wingle {
namespace {

TEST(SdlScreenReader, ReadsTheDrawnFrameTopRowFirstAndOpaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 255, 0);  // a cleared alpha reads as opaque all the same
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 255, 128, 0, 255);
    const SDL_Rect top{0, 0, 40, 5};
    SDL_RenderFillRect(r, &top);

    const ScreenImage img = SdlScreenReader(r).read();
    ASSERT_EQ(img.width, 40);
    ASSERT_EQ(img.height, 20);
    ASSERT_EQ(img.rgba.size(), 40u * 20u * 4u);
    auto px = [&](int x, int y) { return &img.rgba[(static_cast<size_t>(y) * 40 + x) * 4]; };
    EXPECT_EQ(px(3, 2)[0], 255);
    EXPECT_EQ(px(3, 2)[1], 128);
    EXPECT_EQ(px(3, 2)[2], 0);
    EXPECT_EQ(px(3, 2)[3], 255);
    EXPECT_EQ(px(30, 15)[0], 0);
    EXPECT_EQ(px(30, 15)[2], 255);
    EXPECT_EQ(px(30, 15)[3], 255);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace wingle
