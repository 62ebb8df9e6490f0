#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/direct_draw.h"
#include "platform/render/draw_list.h"
#include "platform/render/occlusion.h"

namespace wingle {

// Draws a frame by drawing again only where it differs from the last one: the places of the
// commands that changed, old and new. Where the output keeps its pixels from one frame to the next
// (SDL's software renderer) that is drawn straight into it; elsewhere into a picture of the last
// frame that is then copied out. A frame that changed over most of its area is drawn whole.
class FrameCache {
  public:
    // `format`: the output's own pixel format, so copying the picture is a plain copy.
    FrameCache(SDL_Renderer* r, Uint32 format);
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // The surface an offscreen software renderer draws into, so one-to-one copies go straight
    // into it as they do into a window's.
    void draw_into(SDL_Surface* output) { direct_.draw_into(output); }
    void submit(const DrawList& list);
    // The output no longer holds the last frame (something else drew into it): the next one is
    // drawn whole.
    void forget_last() {
        output_holds_last_ = false;
        target_holds_last_ = false;
    }
    // Commands drawn in the last submit (once for each place drawn again), and how many were
    // left as they stood.
    size_t drawn() const { return drawn_; }
    size_t cached() const { return cached_count_; }
    // Of the copies drawn, those our own code drew straight into the output.
    size_t drawn_directly() const { return direct_.drawn(); }

  private:
    // Where the list differs from the last one; false when that is all over or cannot be told.
    bool find_changes(const DrawList& list, int w, int h);
    // A place to draw again takes in whole every scaled or turned copy of SDL's it touches: SDL
    // cuts those by sampling them anew, so a part drawn again would not match what is left around
    // it. Our own copies cut alike.
    void hold_whole(const DrawList& list, int w, int h);
    size_t draw_within(const DrawList& list, const SDL_Rect& area) const;
    // The whole list, each command only where it is not covered by what comes after it.
    void draw_all(const DrawList& list);
    bool use_picture(int w, int h);
    void drop();

    SDL_Renderer* renderer_;
    Uint32 format_;
    bool retained_;  // the output still holds the last frame when the next one starts
    SDL_Texture* target_ = nullptr;
    bool target_holds_last_ = false;
    bool output_holds_last_ = false;
    int w_ = 0, h_ = 0;
    std::vector<DrawList::command> last_;
    std::vector<SDL_Rect> changed_;
    Occlusion occlusion_;
    // Every command of a frame the output keeps goes through its `draw` first.
    DirectDraw direct_;
    size_t cached_count_ = 0;
    size_t drawn_ = 0;
    bool unsupported_ = false;
};

}  // namespace wingle
