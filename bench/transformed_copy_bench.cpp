// A turned, tinted copy of a particle drawn into a frame of SDL's software renderer: SDL's own
// SDL_RenderCopyExF (a fresh surface for the tint, another for the turn, then a blend) against
// the engine's one-pass copy, at a small particle's size and a large one's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "platform/render/transformed_copy.h"

namespace wingle::bench {
namespace {

constexpr int frame_w = 640, frame_h = 360;
constexpr SDL_Color tint{255, 220, 120, 200};

// A soft spot with a gradient, as a particle is drawn.
SDL_Surface* particle(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / c;
            const auto a = static_cast<uint32_t>(std::clamp(1.0 - d, 0.0, 1.0) * 255);
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                (a << 24) | 0xffe0a0u;
        }
    return s;
}

// The turn changes every copy, as a burst's particles spin.
double angle_of(int i) {
    return 7.3 + (i % 64) * 5.3;
}

void BM_SdlTurnedCopy(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, frame_w, frame_h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
    SDL_Surface* p = particle(size);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, p);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    int i = 0;
    for (auto _ : state) {
        const SDL_FRect d{100.0f + static_cast<float>(i % 7), 80, static_cast<float>(size),
                          static_cast<float>(size)};
        SDL_RenderCopyExF(r, t, nullptr, &d, angle_of(i++), nullptr, SDL_FLIP_NONE);
        // SDL queues its copies; each is drawn when the queue is flushed.
        SDL_RenderFlush(r);
    }
    benchmark::DoNotOptimize(frame->pixels);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(p);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(frame);
}

void BM_OnePassTurnedCopy(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, frame_w, frame_h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* p = particle(size);
    const source_pixels from{static_cast<const uint32_t*>(p->pixels), p->pitch, p->w, p->h};
    const target_pixels to{static_cast<uint32_t*>(frame->pixels), frame->pitch, frame_w, frame_h};
    int i = 0;
    for (auto _ : state) {
        const SDL_FRect d{100.0f + static_cast<float>(i % 7), 80, static_cast<float>(size),
                          static_cast<float>(size)};
        draw_transformed_copy(from, to, {{0, 0, size, size}, d, angle_of(i++), SDL_FLIP_NONE, tint},
                              {0, 0, frame_w, frame_h});
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(p);
    SDL_FreeSurface(frame);
}

BENCHMARK(BM_SdlTurnedCopy)->Arg(24)->Arg(64);
BENCHMARK(BM_OnePassTurnedCopy)->Arg(24)->Arg(64);

}  // namespace
}  // namespace wingle::bench

BENCHMARK_MAIN();
