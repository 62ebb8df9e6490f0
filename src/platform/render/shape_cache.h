#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace wingle {

// White rounded rectangles with smooth edges, tinted when drawn, kept by pixel size and radius.
class ShapeCache {
  public:
    explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // Null when the size is empty.
    SDL_Texture* rounded_rect(int w, int h, int radius);
    void end_frame();

  private:
    struct entry {
        SDL_Texture* texture;
        uint64_t last_used;
    };
    SDL_Renderer* renderer_;
    std::map<std::tuple<int, int, int>, entry> entries_;
    uint64_t frame_ = 1;
};

// Coverage (0 to 1) of the pixel whose centre is at (x, y) by a w x h rectangle with corners of
// radius r, for smooth edges.
float rounded_rect_coverage(float x, float y, float w, float h, float r);

}  // namespace wingle
