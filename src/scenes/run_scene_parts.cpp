/*
 * Makes the standing parts of a run scene: camera, backdrop, borders, finish line, canvas, effects
 * and the tap hint. Most functions create their own objects, but the backdrop starts from the
 * camera's x, so the camera must be made and placed first. The border and the finish line carry
 * tags that tell them apart in a collision.
 */
#include "scenes/run_scene_parts.h"

#include "flow/tap_hint.h"
#include "platform/core/template.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/popup_text.h"
#include "platform/render/sprite_renderer.h"
#include "run/layers.h"
#include "run/run_feedback.h"
#include "scenes/templates.h"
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
        // The sky, at parallax 1, stays with the camera and needs no tiling. Clouds and hills slip
        // behind it, so each is tiled over three pictures, 17.8 * 3 = 53.4 units.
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
    // The size is that of one tile, 3.6 by 0.9; tile_width is the stretch it is repeated over.
    r.size = {border_height * 4, border_height};
    r.tile_width = width;
    r.sorting_order = 2;
    auto& c = o.add<BoxCollider>();
    c.size = {width, border_height * 0.7f};
    // The deadly part is thinner than the art and pushed towards the screen's edge. At the top its
    // middle is 4.55 + 0.108 = 4.658 and its height 0.63, so it begins at about 4.34 while the
    // picture begins at 4.1: grazing the tips does no harm. The bottom mirrors this.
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
    // The ball's Center collider has this layer in its mask; on another layer the finish would go
    // unnoticed by it.
    c.layer = game_layers::finish;
    return o;
}

SceneObject& run_canvas(Engine& e) {
    return ui_kit::canvas(e, "Canvas", 0);
}

void run_feedback(Engine& e) {
    e.create("Run Feedback").add<Run_Feedback>();
    // Hoop passes take these rather than build them in play: more than the built-in player's long
    // runs ever showed at once (three bursts, four popups).
    e.warm(templates::blast(), 4);
    warm_popups(e, 6);
}

// A tap every 0.9 s: the glove presses in quickly and comes back.
AnimationState tapping() {
    AnimationState s;
    s.duration = 0.9f;
    s.loop = true;
    // The first and last keys are both 1, so the loop restarts without a jump.
    const std::vector<Keyframe> keys = {{0, 1},         {0.3f, 1}, {0.4f, 0.8f},
                                        {0.55f, 1.06f}, {0.7f, 1}, {0.9f, 1}};
    // The path {0} means the first child of the animated object, which is the hand.
    s.tracks.push_back({{0}, anim_property::scale_x, keys});
    s.tracks.push_back({{0}, anim_property::scale_y, keys});
    return s;
}

void tap_hint(SceneObject& canvas) {
    using namespace ui_kit;
    SceneObject& holder = element(canvas, "Tap Hint", center, {0, -150}, {420, 300});
    SceneObject& hint = stretched(holder, "Tap Hint Picture");
    // The hand must be made before the words, since the animation finds it as child 0.
    SceneObject& hand = element(hint, "Tap Hint Hand", top, {0, -90}, {180, 180});
    image(hand, "icon_hand.svg");
    SceneObject& words = element(hint, "Tap Hint Words", bottom, {0, 55}, {420, 70});
    outlined(label(words, "tap to fly", 62, cream), 6);
    auto& animator = hint.add<Animator>();
    animator.states["Tap"] = tapping();
    animator.default_state = "Tap";
    hint.set_active(false);
    // Tap_Hint goes on the holder, which stays active, and not on the hint that was just hidden.
    holder.add<Tap_Hint>().Hint = hint;
}

}  // namespace wingle::scenes
