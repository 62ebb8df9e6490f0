#pragma once

#include <SDL.h>

#include <vector>

namespace wingle {

// A rectangle of a picture that is wholly opaque (copied without blending) or partly
// transparent (blended); what lies outside every part is fully transparent and not drawn.
struct TexturePart {
    SDL_Rect rect;
    bool opaque;
};

// How a picture's pixels are covered.
struct TextureCoverage {
    bool opaque = false;  // every pixel fully opaque
    // Empty when splitting would not pay: the picture is small, wholly opaque, or blended all
    // over; then it is copied whole.
    std::vector<TexturePart> parts;
};

// Looks at the alpha of every pixel (ARGB8888) in tiles, and joins tiles alike into rectangles.
TextureCoverage coverage_of(SDL_Surface* s);

}  // namespace wingle
