/*
 * Scales the picture by the larger of the two view-to-picture ratios, so neither side falls short.
 */
#include "home/screen_cover.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"

namespace wingle {

void Screen_Cover::Fit() {
    SceneObject* camera = main_camera(engine());
    const float view_h = camera ? camera->component<Camera>().height : 10;
    const Vec2 canvas = engine().ui().canvas_size();
    const float view_w = canvas.y > 0 ? view_h * canvas.x / canvas.y : view_h;
    // A view 20 by 10 with a 16 by 9 picture: max(1.25, 1.11) gives 20 by 11.25.
    const float k = std::max(view_w / picture.x, view_h / picture.y);
    object().component<SpriteRenderer>().size = {picture.x * k, picture.y * k};
}

}  // namespace wingle
