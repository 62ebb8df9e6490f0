#pragma once

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen_layout.h"

namespace wingle {

class Engine;

// Scene changes fade through a colour instead of cutting: the last picture of the old scene
// darkens into the colour, then the new scene comes out of it. The game's timings do not move:
// the new scene runs from its first frame, under the colour. Real time, so it is the same at any
// time scale. Drawn only where frames are drawn one after another (not a lone screenshot).
class SceneFade {
  public:
    explicit SceneFade(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SceneFade();
    SceneFade(const SceneFade&) = delete;
    SceneFade& operator=(const SceneFade&) = delete;

    static constexpr double out_seconds = 0.14;
    static constexpr double in_seconds = 0.3;
    Color color{0.08f, 0.09f, 0.19f, 1};

    // Takes a frame's finished list: keeps a picture of it while a scene load waits, and while a
    // change fades puts the old picture or the colour over it.
    void apply(Engine& engine, DrawList& list, const PixelRect& viewport);
    // How much of the colour covers the screen at the moment, 0 to 1.
    float cover() const { return cover_; }

  private:
    bool keep_picture(const DrawList& list);

    SDL_Renderer* renderer_;
    SDL_Texture* picture_ = nullptr;
    int picture_w_ = 0, picture_h_ = 0;
    bool have_picture_ = false, cannot_keep_ = false;
    long scenes_seen_ = -1;
    double changed_at_ = -1, last_drawn_ = -1, out_ = 0;
    float cover_ = 0;
};

}  // namespace wingle
