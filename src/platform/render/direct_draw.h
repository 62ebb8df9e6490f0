#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/render/draw_list.h"

namespace wingle {

// SDL's software renderer paints every pixel on the CPU.
bool draws_on_cpu(SDL_Renderer* r);

// Copies drawn by our own code straight into the surface SDL's software renderer draws into (the
// window's, or an offscreen one): one to one by row copies and one blending loop instead of SDL's
// per-pixel blitters, with the same pixels; blended copies that are turned, scaled, flipped or
// tinted in one pass (draw_transformed_copy) instead of SDL's fresh surfaces for each, smoothed
// as SDL smooths them. Everything else is left to SDL.
class DirectDraw {
  public:
    explicit DirectDraw(SDL_Renderer* r);

    // An offscreen output the renderer was made for (SDL does not tell it); a window's is found.
    void draw_into(SDL_Surface* output) { offscreen_ = output; }
    // Looks for the output before a frame is drawn: none while a picture is the target, or the
    // output is scaled, moved or of another layout.
    void begin_frame();
    bool active() const { return out_ != nullptr; }

    // Draws c within `clip` (the whole output when null) and says so; false: it is SDL's to draw.
    // SDL's queued drawing is done first, so the order of drawing stays.
    bool draw(const DrawList::command& c, const SDL_Rect* clip) const;
    // Copies drawn since the frame began.
    size_t drawn() const { return drawn_; }
    // Whether c, drawn in this frame, gives under any clip the pixels of the whole copy (all of
    // ours do; SDL's scaled and turned copies are sampled anew when cut).
    bool cuts_alike(const DrawList::command& c) const;

  private:
    // Where a copy's pixels come from, when it is one of ours to draw.
    struct source {
        const uint8_t* pixels = nullptr;
        int pitch = 0, w = 0, h = 0;
    };
    enum class way { sdl, rows, one_pass };
    way way_of(const DrawList::command& c, source& from) const;
    void put(const source& from, const SDL_Rect& src, int x, int y, const SDL_Rect& clip,
             bool opaque) const;
    void put_transformed(const source& from, const DrawList::command& c,
                         const SDL_Rect& clip) const;

    SDL_Renderer* renderer_;
    bool on_cpu_;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Surface* out_ = nullptr;
    uint32_t keep_ = 0xffffffffu;  // what a copy without blending keeps of a pixel
    mutable size_t drawn_ = 0;
};

}  // namespace wingle
