#pragma once

#include <SDL.h>

#include <cstdint>

namespace wingle {

// 32-bit pixels in memory: ARGB8888 for a source; ARGB8888 or XRGB8888 for a target (the same
// bytes; a target's top byte is blended like an alpha and may be ignored).
struct source_pixels {
    const uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes
    int w = 0, h = 0;
};
struct target_pixels {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes
    int w = 0, h = 0;
};

// A copy as SDL_RenderCopyExF takes it with no centre: `src` scaled to `dst`, turned `degrees`
// clockwise about dst's centre, flipped within dst, tinted by `mod` (its a the alpha mod).
struct transformed_copy {
    SDL_Rect src{};
    SDL_FRect dst{};
    double degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color mod{255, 255, 255, 255};
};

// Blends the copy into `to` within `clip`, in one pass and without allocating: each pixel whose
// centre falls inside the turned rect is sampled bilinearly at its own place in the source. A
// pixel depends on nothing but its own coordinates, so drawing under a smaller clip gives the same
// pixels as drawing whole. Nothing is drawn for an empty rect or a `src` that leaves the source.
void draw_transformed_copy(const source_pixels& from, const target_pixels& to,
                           const transformed_copy& c, const SDL_Rect& clip);

// The pixels the copy may touch, before any clip; empty (w or h 0) when none.
SDL_Rect transformed_copy_bounds(const SDL_FRect& dst, double degrees);

}  // namespace wingle
