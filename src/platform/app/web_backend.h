#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/controls_feed.h"
#include "platform/app/frame_watchdog.h"
#include "platform/app/pointer_feed.h"
#include "platform/render/sdl_renderer.h"

namespace wingle {

// The game on a page's canvas: SDL over WebGL, drawn at the device's pixel ratio (the page sizes
// the canvas with CSS; SDL keeps the backing store at that size times devicePixelRatio and
// follows resizes; where WebGL rasterises on the CPU, or the frames cannot keep up, at fewer
// pixels), one finger or the mouse as the pointer, WebAudio through SDL_mixer. The page
// calls each frame; there is no frame cap and no sleep. While the page is hidden, game time and
// sound stand still and saved progress goes to storage at once.
class WebBackend : public Backend {
  public:
    // Null (with a log line) when the canvas cannot be drawn on.
    static std::unique_ptr<WebBackend> open(Engine& engine, const std::string& asset_dir);
    ~WebBackend() override;

    bool begin_frame(Engine& engine) override;
    void render(Engine& engine) override;
    void end_frame(Engine& engine) override;
    bool paused() const override { return hidden_; }
    bool save_screenshot(Engine& engine, const std::string& path) override;
    float frame_seconds() override { return frame_seconds_; }

    // From the page's visibilitychange, pagehide and pageshow events.
    void page_hidden(bool hidden);

  private:
    using clock = std::chrono::steady_clock;
    WebBackend(Engine& engine, SDL_Window* window, SDL_Renderer* renderer,
               const std::string& asset_dir);
    void update_view(Engine& engine);
    // Fewer pixels in the backing store, once, when the median frame is over budget.
    void step_down();

    Engine& engine_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    PointerFeed pointer_;
    ControlsFeed controls_;
    FrameWatchdog watchdog_;
    bool hidden_ = false, shown_first_frame_ = false;
    clock::time_point last_;
    float frame_seconds_ = 1.0f / 60.0f;
};

}  // namespace wingle
