#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/frame_cache.h"
#include "platform/render/raster_cache.h"
#include "platform/render/scene_fade.h"
#include "platform/render/screen_layout.h"
#include "platform/render/shape_cache.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"

namespace wingle {

class Engine;

// Draws a frame of the engine with an SDL renderer: bars outside the game's shape, the main
// camera's background, world sprites and particles, then the UI and the device's toast.
class SdlRenderer {
  public:
    // `format`: the pixel format of what the renderer draws into (the window's, or a surface's).
    // `cache_dir`: where rasters are kept across launches (none when empty).
    SdlRenderer(SDL_Renderer* renderer, const std::string& asset_dir,
                Uint32 format = SDL_PIXELFORMAT_ARGB8888, const std::string& cache_dir = {});
    // With the disk cache made beforehand (reading ahead while the window opened).
    SdlRenderer(SDL_Renderer* renderer, const std::string& asset_dir, Uint32 format,
                std::unique_ptr<RasterCache> disk);

    // The layout for the renderer's output at its current size.
    ScreenLayout layout() const;
    void draw(Engine& engine);
    // For a software renderer made for a surface: the surface, so copies go straight into it.
    void draw_into(SDL_Surface* output) { frame_cache_.draw_into(output); }
    // The next frame drawn whole, as if the output had lost the last one.
    void forget_last_frame() { frame_cache_.forget_last(); }

    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }
    const FrameCache& frame_cache() const { return frame_cache_; }
    const SceneFade& scene_fade() const { return fade_; }

  private:
    SDL_Renderer* renderer_;
    std::unique_ptr<RasterCache> disk_;  // before the caches that use it
    bool drawn_ = false;
    long scenes_seen_ = -1, scene_frames_ = 0;
    TextureCache textures_;
    TextCache texts_;
    ShapeCache shapes_;
    DrawList list_;
    FrameCache frame_cache_;
    SceneFade fade_;
};

}  // namespace wingle
