/*
 * Builds the menu's winged ball as a small object tree with one looping animation. The ball object
 * moves up and down, the skin under it tilts and each wing holder under the skin turns, so the
 * motions add up without overwriting each other. The tracks in hover_flap() find their targets by
 * child index, so ball() must create the children in that order.
 */
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "run/player_script.h"
#include "scenes/home_parts.h"
#include "scenes/skins.h"
#include "scenes/templates.h"

namespace wingle::scenes::home {
namespace {

// Shapes of the run's ball, so the home ball wears every skin the same way.
constexpr float ball_size = 2 * Player_Script::radius + 0.06f;
constexpr float wing_size = 0.72f;
constexpr Vec2 wing_root_offset{-0.30f, 0.065f};

// Between the title and the play button, with room for the wings' highest beat.
constexpr float scale = 2.15f;
constexpr Vec2 rest{0, 0.2f};
constexpr float hover = 0.16f;
constexpr int beats = 6;
constexpr float beat = 0.45f;

SceneObject& sprite(Engine& e, SceneObject& parent, const std::string& name, const Sprite& s,
                    float size, int order, Color tint = {}) {
    SceneObject& o = e.create(name, &parent);
    auto& r = o.add<SpriteRenderer>();
    r.sprite = s;
    r.size = {size, size};
    r.sorting_order = order;
    r.color = tint;
    return o;
}

// The animation turns the holder, and the sprite hangs off it by wing_root_offset, so the picture
// swings round its root and not round its middle.
void wing(Engine& e, SceneObject& skin, const std::string& name, Vec2 at, int order, Color tint) {
    SceneObject& holder = e.create(name, &skin);
    holder.position = {at.x, at.y, 0};
    SceneObject& s = sprite(e, holder, name + " Sprite", skins::wings()[0], wing_size, order, tint);
    s.position = {wing_root_offset.x, wing_root_offset.y, 0};
}

// Slow wing beats while the ball bobs up and down once.
AnimationState hover_flap() {
    AnimationState s;
    s.duration = beats * beat;
    s.loop = true;
    std::vector<Keyframe> flap;
    // The beat for i = 1 starts at 0.45 with angle 8, reaches 42 at 0.5625 and -14 at 0.729, and
    // is back at 8 when the next starts at 0.9.
    for (int i = 0; i < beats; ++i) {
        const float t = i * beat;
        flap.push_back({t, 8});
        flap.push_back({t + beat * 0.25f, 42});
        flap.push_back({t + beat * 0.62f, -14});
    }
    // Ends on the first key's angle, as the other tracks do, so the loop has no jump.
    flap.push_back({s.duration, 8});
    s.tracks.push_back({{0, 1}, anim_property::rotation, flap});
    s.tracks.push_back({{0, 2}, anim_property::rotation, flap});
    const float half = s.duration / 2;
    s.tracks.push_back(
        {{},
         anim_property::position_y,
         {{0, rest.y - hover}, {half, rest.y + hover}, {s.duration, rest.y - hover}}});
    s.tracks.push_back({{0}, anim_property::rotation, {{0, 4}, {half, -5}, {s.duration, 4}}});
    return s;
}

}  // namespace

SceneObject& ball(Engine& e) {
    SceneObject& ball = e.create("Ball");
    ball.position = {rest.x, rest.y, 0};
    ball.scale = {scale, scale, 1};
    auto& animator = ball.add<Animator>();
    animator.states[Player_Script::flap_state] = hover_flap();
    animator.default_state = Player_Script::flap_state;

    SceneObject& skin = e.create("Skin", &ball);
    sprite(e, skin, "Ball Sprite", skins::balls()[0], ball_size, 5);
    // Orders 4 and 6 put one wing behind the ball sprite, which has 5, and one in front.
    wing(e, skin, "Wing Back", {-0.12f, 0.2f}, 4, {0.82f, 0.82f, 0.9f, 1});
    wing(e, skin, "Wing Front", {0.0f, 0.16f}, 6, {});
    return ball;
}

}  // namespace wingle::scenes::home
