// A run's frames, drawn with one-to-one copies straight into the output, are the pictures SDL's
// own drawing gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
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
    long pixels_unlike(const Window& o) const {
        long n = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(
                static_cast<const char*>(surface->pixels) + y * surface->pitch);
            const auto* b = reinterpret_cast<const uint32_t*>(
                static_cast<const char*>(o.surface->pixels) + y * o.surface->pitch);
            for (int x = 0; x < surface->w; ++x) n += a[x] != b[x];
        }
        return n;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<SdlRenderer> drawer;
};

TEST(RunPicture, DrawnDirectlyEveryFrameIsTheOneSdlDraws) {
    Harness h;
    h.load("0_");
    Autoplay::join(h.engine());
    Window direct(true), sdl(false);
    size_t copies = 0;
    // The home's start, the run's first hoops and their bursts.
    for (int i = 0; i < 400; ++i) {
        h.frame();
        direct.draw(h.engine());
        sdl.draw(h.engine());
        copies += direct.drawer->frame_cache().drawn_directly();
        ASSERT_EQ(direct.pixels_unlike(sdl), 0) << "frame " << i;
    }
    EXPECT_GT(copies, 400u);
}

}  // namespace
}  // namespace wingle::testing
