#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/app/headless_backend.h"
#include "platform/render/sdl_renderer.h"

namespace wingle {

// Headless with a screenshot to take: frames run as headless ones, and only the frame of the
// screenshot is drawn, by SDL's software renderer onto a 1920x1080 surface.
class OffscreenBackend : public HeadlessBackend {
  public:
    static constexpr int width = 1920, height = 1080;

    OffscreenBackend(bool fast, double shot_at, const std::string& asset_dir);
    ~OffscreenBackend() override;

    void render(Engine& engine) override;
    bool save_screenshot(Engine& engine, const std::string& path) override;
    bool ready() const { return drawer_ != nullptr; }

  private:
    double shot_at_;
    bool drawn_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

}  // namespace wingle
