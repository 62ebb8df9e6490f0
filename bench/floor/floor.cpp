// The platform's floor: a bare SDL2 program that opens the game's window and presents frames at
// 60 a second, either empty (plain) or with 30 textured sprites and one line of text rasterised
// every frame (sprites). The benchmarks hold the game against it.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "floor_scene.h"

#ifndef FLOOR_ASSET_DIR
#define FLOOR_ASSET_DIR "assets"
#endif

namespace {

// The game's window (src/platform/app/sdl_backend.cpp).
constexpr int window_width = 1280, window_height = 720;

struct Options {
    bool sprites = false;
    bool quit_after_first_frame = false;
    double quit_after = -1;
    std::string frame_log;
    std::string assets = FLOOR_ASSET_DIR;
};

int usage(const char* why) {
    if (why) std::fprintf(stderr, "floor: %s\n", why);
    std::fputs(
        "usage: floor [--sprites] [--quit-after-first-frame] [--quit-after SECONDS]\n"
        "             [--frame-log FILE] [--assets DIR]\n",
        why ? stderr : stdout);
    return why ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--sprites")
            o.sprites = true;
        else if (a == "--quit-after-first-frame")
            o.quit_after_first_frame = true;
        else if (a == "--quit-after" && has_value)
            o.quit_after = std::atof(argv[++i]);
        else if (a == "--frame-log" && has_value)
            o.frame_log = argv[++i];
        else if (a == "--assets" && has_value)
            o.assets = argv[++i];
        else if (a == "--help")
            return usage(nullptr);
        else
            return usage(("unknown or incomplete option " + std::string(a)).c_str());
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_width,
                         window_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "floor: no window: %s\n", SDL_GetError());
        return 1;
    }
    // SDL's own choice of driver, so SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION decide.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        std::fprintf(stderr, "floor: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "floor: renderer %s\n", info.name);

    floor_scene::Sprites sprites;
    if (o.sprites && !sprites.load(renderer, o.assets)) return 1;

    std::ofstream frame_log;
    if (!o.frame_log.empty()) frame_log.open(o.frame_log);
    using clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto start = clock::now();
    auto next = start, last = start;
    for (long frame = 0;; ++frame) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        if (quit) break;

        SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
        SDL_RenderClear(renderer);
        if (o.sprites)
            sprites.draw(renderer, std::chrono::duration<double>(clock::now() - start).count(),
                         frame);
        SDL_RenderPresent(renderer);

        const auto now = clock::now();
        if (o.quit_after_first_frame) break;
        if (o.quit_after >= 0 && now - start >= std::chrono::duration<double>(o.quit_after)) break;
        // The same 60 Hz cap the game keeps when the renderer does not wait for vsync.
        next += period;
        if (next > now)
            std::this_thread::sleep_until(next);
        else if (now - next > period)
            next = now;
        // From one frame's end to the next, as the game logs it.
        const auto end = clock::now();
        if (frame_log.is_open())
            frame_log << std::chrono::duration<double, std::milli>(end - last).count() << '\n';
        last = end;
    }

    sprites.release();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
