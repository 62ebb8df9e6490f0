#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/controls_feed.h"
#include "platform/app/options.h"
#include "platform/app/pointer_feed.h"
#include "platform/render/sdl_renderer.h"

namespace wingle {

class Device;
class SdlAudio;

// The game in a resizable window with sound: SDL's renderer (its software one when OpenGL would
// only run on the CPU), vsync or a frame cap, mouse, touch and Space as the pointer, keys and game
// controllers, and game time and sound held while the window is minimised or in the background,
// which the game hears of as an app change.
class SdlBackend : public Backend {
  public:
    // Null (with a log line) when no window can be opened.
    static std::unique_ptr<SdlBackend> open(Engine& engine, const std::string& asset_dir);
    ~SdlBackend() override;

    bool begin_frame(Engine& engine) override;
    void render(Engine& engine) override;
    void end_frame(Engine& engine) override;
    bool paused() const override { return minimised_ || !focused_; }
    void wait_while_paused() override;
    void come_forward() override;
    bool save_screenshot(Engine& engine, const std::string& path) override;
    float frame_seconds() override { return frame_seconds_; }
    std::string frame_report() const override;

  private:
    using clock = std::chrono::steady_clock;
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, const std::string& asset_dir,
               std::unique_ptr<RasterCache> disk, bool vsync);
    void handle_window_event(const SDL_WindowEvent& e);
    void update_view(Engine& engine);
    void pace();
    void start_the_rest();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Device* device_ = nullptr;
    std::string asset_dir_;
    SdlAudio* sound_ = nullptr;  // the engine's, until it starts
    int frames_begun_ = 0;
    std::unique_ptr<SdlRenderer> drawer_;
    PointerFeed pointer_;
    ControlsFeed controls_;
    bool vsync_;
    bool minimised_ = false, focused_ = true, was_paused_ = false;
    clock::duration period_;
    clock::time_point next_, last_;
    float frame_seconds_ = 1.0f / 60.0f;
    // The last frame's drawing, for the report of a slow one.
    double draw_ms_ = 0, present_ms_ = 0;
    int rasters_ = 0, rasters_read_ = 0, texts_ = 0;
    int new_rasters_ = 0, new_rasters_read_ = 0, new_texts_ = 0;
    size_t commands_drawn_ = 0;
};

// Writes what the renderer has drawn so far to a PNG file.
bool save_renderer_png(SDL_Renderer* renderer, const std::string& path);

}  // namespace wingle
