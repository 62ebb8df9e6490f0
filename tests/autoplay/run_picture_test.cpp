// A run's frames, drawn straight into the output by our own copies and only where they change,
// are the frames drawn whole, and look as SDL's own drawing does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "autoplay/autoplay.h"
#include "platform/render/sdl_renderer.h"
#include "platform/ui/ui_system.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// A window's surface under X: RGB888 at the desktop's size.
struct Window {
    explicit Window(bool direct) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<SdlRenderer>(renderer, asset_dir(), SDL_PIXELFORMAT_RGB888);
        if (direct) drawer->draw_into(surface);
    }
    ~Window() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw(Engine& e) {
        e.ui().set_canvas_size(drawer->layout().canvas);
        drawer->draw(e);
        SDL_RenderFlush(renderer);
    }
    // Pixels unlike in any byte, or (with `by`) by more than `by` in a colour channel.
    long pixels_unlike(const Window& o, int by = -1) const {
        long n = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(
                static_cast<const char*>(surface->pixels) + y * surface->pitch);
            const auto* b = reinterpret_cast<const uint32_t*>(
                static_cast<const char*>(o.surface->pixels) + y * o.surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if (by < 0) {
                    n += a[x] != b[x];
                    continue;
                }
                int most = 0;
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(static_cast<int>((a[x] >> shift) & 255) -
                                                   static_cast<int>((b[x] >> shift) & 255)));
                n += most > by;
            }
        }
        return n;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<SdlRenderer> drawer;
};

// Drawn only where frames change, straight into the output (turned, scaled and tinted copies by
// our own smoothing): every frame is the one drawn whole, and looks as SDL draws it, but for the
// smoothing of the copies' edges.
TEST(RunPicture, DrawnDirectlyEveryFrameIsTheOneDrawnWholeAndLooksAsSdls) {
    Harness h;
    h.load("0_");
    Autoplay::join(h.engine());
    Window direct(true), whole(true), sdl(false);
    size_t copies = 0;
    long worst = 0;
    // The home's start, the run's first hoops and their bursts.
    for (int i = 0; i < 400; ++i) {
        h.frame();
        direct.draw(h.engine());
        whole.drawer->forget_last_frame();
        whole.draw(h.engine());
        sdl.draw(h.engine());
        copies += direct.drawer->frame_cache().drawn_directly();
        ASSERT_EQ(direct.pixels_unlike(whole), 0) << "frame " << i;
        worst = std::max(worst, direct.pixels_unlike(sdl, 48));
    }
    EXPECT_GT(copies, 400u);
    // A burst's 20-58 stars differ at their edges by some hundred pixels: SDL leaves out their
    // outermost half pixel and smooths twice (scaled, then turned). One turned the wrong way, or
    // left behind, is more.
    EXPECT_LT(worst, 1000);
}

}  // namespace
}  // namespace wingle::testing
