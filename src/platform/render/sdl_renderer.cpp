/*
 * Builds each frame as a list of draw commands and gives the finished list to the frame cache. The
 * painters add to that list through Paint, which also lends them the texture, text and shape
 * caches. The order of the calls is the order of the layers, and the fade comes last because it
 * may replace the whole list. The caches hear of the frame's end only after the list is submitted,
 * since until then it can refer to textures they would drop.
 */
#include "platform/render/sdl_renderer.h"

#include <optional>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/paint.h"

namespace wingle {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& asset_dir, Uint32 format,
                         const std::string& cache_dir)
    : SdlRenderer(renderer, asset_dir, format,
                  std::make_unique<RasterCache>(cache_dir.empty() ? "" : cache_dir + "/rasters")) {}

// The caches take disk_.get() and not the parameter, which is already empty by then.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& asset_dir, Uint32 format,
                         std::unique_ptr<RasterCache> disk)
    : renderer_(renderer),
      disk_(std::move(disk)),
      textures_(renderer, asset_dir + "/art", disk_.get()),
      texts_(renderer, asset_dir + "/fonts/Comfortaa-Bold.ttf", disk_.get()),
      shapes_(renderer),
      frame_cache_(renderer, format),
      fade_(renderer) {}

ScreenLayout SdlRenderer::layout() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return screen_layout(w, h);
}

void SdlRenderer::draw(Engine& engine) {
    // The frames in which a scene comes in; what they show comes with every start.
    constexpr long scene_start_frames = 3;
    if (engine.scenes_built() != scenes_seen_) {
        scenes_seen_ = engine.scenes_built();
        scene_frames_ = 0;
    }
    // The count is compared before it goes up, so frames 0, 1 and 2 of a scene use the disk and
    // the fourth does not. Set before anything asks for a text.
    texts_.use_disk(scene_frames_++ < scene_start_frames);
    const ScreenLayout l = layout();
    list_.reset();
    list_.clear({0, 0, 0, 255});
    Paint p{list_, textures_, texts_, shapes_};
    SceneObject* cam = main_camera(engine);
    const Camera* camera = cam ? cam->find_component<Camera>() : nullptr;
    const Color back = camera ? camera->background : Color{0.12f, 0.14f, 0.24f, 1};
    fill_rounded(p, l.viewport, 0, {back.r, back.g, back.b, 1});
    // Stays empty without a main camera: both world passes are then skipped and only the
    // background, UI and toast are drawn.
    std::optional<WorldView> view;
    if (camera) {
        const Vec2 shake = camera->shake_offset(engine.time().unscaled_now());
        view = world_view(l, cam->drawn_position().xy() + shake, camera->height);
        draw_world(engine, p, *view, world_layer::under_ui);
    }
    draw_ui(engine, p, l);
    if (view) draw_world(engine, p, *view, world_layer::over_ui);
    draw_toast(engine, p, l);
    fade_.apply(engine, list_, l.viewport);
    frame_cache_.submit(list_);
    if (!drawn_) disk_->first_frame_drawn();
    drawn_ = true;
    textures_.end_frame();
    texts_.end_frame();
    shapes_.end_frame();
}

}  // namespace wingle
