#include "scenes/run_scene_parts.h"

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "run/layers.h"
#include "scenes/ui_kit.h"

namespace wingle::scenes {

SceneObject& run_camera(Engine& e) {
    SceneObject& cam = e.create("Main Camera");
    cam.tag = "MainCamera";
    cam.position = {0, 0, -10};
    cam.add<Camera>();
    return cam;
}

void backdrop(Engine& e, SceneObject& camera) {
    auto layer = [&](const char* name, const char* art, Vec2 size, float y, float parallax,
                     int order) {
        SceneObject& o = e.create(name);
        o.position = {camera.position.x, y, 20};
        auto& r = o.add<SpriteRenderer>();
        r.sprite = {art};
        r.size = size;
        r.parallax = parallax;
        r.sorting_order = order;
        r.tile_width = parallax < 1 ? size.x * 3 : 0;
    };
    layer("Sky", "bg_sky.svg", {17.8f * 1.4f, 10}, 0, 1, -30);
    layer("Clouds", "bg_clouds.svg", {17.8f, 5}, 2.2f, 0.85f, -25);
    layer("Hills", "bg_hills.svg", {17.8f, 5}, -2.6f, 0.6f, -20);
}

SceneObject& border_piece(Engine& e, bool top, float x, float width) {
    SceneObject& o = e.create(top ? "Border Top" : "Border Bottom");
    o.tag = "gameover";
    o.position = {x, top ? border_top_y : border_bottom_y, 0};
    auto& r = o.add<SpriteRenderer>();
    r.sprite = {top ? "border_top.svg" : "border_bottom.svg"};
    r.size = {border_height * 4, border_height};
    r.tile_width = width;
    r.sorting_order = 2;
    auto& c = o.add<BoxCollider>();
    c.size = {width, border_height * 0.7f};
    c.offset = {0, top ? border_height * 0.12f : -border_height * 0.12f};
    return o;
}

SceneObject& finish_line(Engine& e, float x) {
    SceneObject& o = e.create("Finish Line");
    o.tag = "challenge_done";
    o.position = {x, 0, 0};
    auto& r = o.add<SpriteRenderer>();
    r.sprite = {"finish_line.svg"};
    r.size = {1.25f, 10};
    r.sorting_order = 1;
    auto& c = o.add<BoxCollider>();
    c.size = {0.4f, 10};
    c.is_trigger = true;
    c.layer = game_layers::finish;
    return o;
}

SceneObject& run_canvas(Engine& e) {
    return ui_kit::canvas(e, "Canvas", 0);
}

}  // namespace wingle::scenes
