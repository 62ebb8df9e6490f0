#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite.h"

namespace wingle {

// Draws a sprite in the world, centred on its object, `size` world units across before the
// object's scale. Lower sorting orders draw first; within one order, lower z first.
class SpriteRenderer : public Component {
  public:
    Sprite sprite;
    Vec2 size{1, 1};
    Color color;
    int sorting_order = 0;
    bool flip_x = false;
    // Repeats the picture along x every `size.x` over `tile_width` world units, centred on the
    // object (borders); with a parallax the row repeats without end (distant hills and clouds).
    float tile_width = 0;
    // Moves with the camera by this fraction (1 = fixed to the screen), for distant layers.
    float parallax = 0;
};

// Calls `fn` with the sprite of `o` and of every object under it.
template <typename F>
void each_sprite(SceneObject& o, F&& fn) {
    if (auto* s = o.find_component<SpriteRenderer>()) fn(*s);
    for (SceneObject* c : o.children()) each_sprite(*c, fn);
}

}  // namespace wingle
