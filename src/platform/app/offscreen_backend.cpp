/*
 * Draws a single frame of an otherwise headless run into a memory surface and saves it as a PNG.
 * Surface, renderer and drawer build on one another, so a failure leaves drawer_ null and drawing
 * is skipped from then on. The frame is drawn once engine time reaches shot_at_, or when the
 * screenshot is saved if that has not happened yet.
 */
#include "platform/app/offscreen_backend.h"

#include <SDL_image.h>

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace wingle {

OffscreenBackend::OffscreenBackend(bool fast, double shot_at, const std::string& asset_dir)
    : HeadlessBackend(fast), shot_at_(shot_at) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) {
        drawer_ = std::make_unique<SdlRenderer>(renderer_, asset_dir);
        drawer_->draw_into(surface_);
    } else {
        Log::warning(std::string("cannot draw offscreen: ") + SDL_GetError());
    }
}

OffscreenBackend::~OffscreenBackend() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::render(Engine& engine) {
    if (!drawer_ || drawn_ || engine.time().now() < shot_at_) return;
    engine.ui().set_canvas_size(drawer_->layout().canvas);
    drawer_->draw(engine);
    drawn_ = true;
}

bool OffscreenBackend::save_screenshot(Engine& engine, const std::string& path) {
    if (!drawer_) return false;
    if (!drawn_) {
        drawn_ = true;
        drawer_->draw(engine);
    }
    // SDL may still hold queued drawing; it has to reach the surface before its pixels are written
    // out.
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::warning("screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace wingle
