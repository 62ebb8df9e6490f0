/*
 * Builds the ball, the particle effects and the sound object. The ball and the blast are handed
 * out as templates, a name with a builder function, so nothing is made until a template is used;
 * the confetti is registered under resource names in the same way. Child order matters throughout
 * the ball, because its animation finds the wings by index and not by name. Sprites start with
 * entry 0 of their skin list.
 */
#include "scenes/templates.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/squash_stretch.h"
#include "run/destroy_particle.h"
#include "run/layers.h"
#include "run/player_script.h"
#include "scenes/course_loader.h"
#include "scenes/skins.h"
#include "services/sound_manager.h"

namespace wingle::templates {
namespace {

// The picture is 0.06 wider than the collider's diameter, a rim of 0.03 all round that touches
// nothing.
constexpr float ball_size = 2 * Player_Script::radius + 0.06f;
constexpr float wing_size = 0.72f;
// The wing art's root sits at the right middle of its canvas; the holder turns about that root.
constexpr Vec2 wing_root_offset{-0.30f, 0.065f};

SceneObject& sprite(Engine& e, SceneObject& parent, const std::string& name, const Sprite& s,
                    Vec2 size, int order, Color tint = {}) {
    SceneObject& o = e.create(name, &parent);
    auto& r = o.add<SpriteRenderer>();
    r.sprite = s;
    r.size = size;
    r.sorting_order = order;
    r.color = tint;
    return o;
}

SceneObject& wing(Engine& e, SceneObject& skin, const std::string& name, Vec2 at, int order,
                  Color tint) {
    SceneObject& holder = e.create(name, &skin);
    holder.position = {at.x, at.y, 0};
    SceneObject& s =
        sprite(e, holder, name + " Sprite", skins::wings()[0], {wing_size, wing_size}, order, tint);
    s.position = {wing_root_offset.x, wing_root_offset.y, 0};
    return holder;
}

AnimationState flap() {
    AnimationState s;
    s.duration = 0.42f;
    s.loop = true;
    const std::vector<Keyframe> beat = {{0, 10}, {0.1f, 48}, {0.26f, -18}, {0.42f, 10}};
    // Paths are child indices from the ball: {0, 1} is Skin, then Wing Back, and {0, 2} is Wing
    // Front. Both share one set of keys and so beat together, and the beat ends at the 10 degrees
    // it starts from, which keeps the loop smooth.
    s.tracks.push_back({{0, 1}, anim_property::rotation, beat});
    s.tracks.push_back({{0, 2}, anim_property::rotation, beat});
    return s;
}

ParticleSettings pass_sparkles() {
    ParticleSettings p;
    p.sprite = {"particle_star.svg"};
    p.burst = 14;
    p.lifetime_min = 0.35f;
    p.lifetime_max = 0.7f;
    p.speed_min = 1.2f;
    p.speed_max = 3.2f;
    p.size_start = 0.28f;
    p.size_end = 0.05f;
    p.drag = 2.5f;
    p.colors = {{1, 0.92f, 0.3f, 1}, {1, 1, 1, 1}, {0.5f, 0.95f, 1, 1}};
    p.sorting_order = 7;
    // Hoops of the endless track are at least 2.5 apart and the ball flies under 7.4 a second: a
    // pass every 0.34 s at the most, so no more than three bursts of 0.7 s are alive at once.
    p.plays_alive = 3;
    return p;
}

SceneObject& build_ball(Engine& e) {
    SceneObject& ball = e.create("Ball");
    ball.tag = "Player";
    ball.position = {courses::ball_start_x, 0, 0};
    auto& body = ball.add<Body>();
    // A static body neither falls nor is pushed, so the ball hangs at its start until its type is
    // changed.
    body.set_type(body_type::static_body);
    body.set_mass(Player_Script::mass);
    body.set_linear_drag(Player_Script::drag);
    auto& collider = ball.add<CircleCollider>();
    collider.radius = Player_Script::radius;
    auto& animator = ball.add<Animator>();
    animator.states[Player_Script::flap_state] = flap();
    animator.default_state = Player_Script::flap_state;
    auto& script = ball.add<Player_Script>();
    script.Rb = body;
    script.Player_Material = PhysicsMaterial{0.4f, 0.55f};

    // Skin must stay the first child of the ball, and the ball sprite the first child of Skin, or
    // the flap would turn the wrong objects.
    SceneObject& skin = e.create("Skin", &ball);
    // The sorting orders put the ball at 5 between its wings at 4 and 6. Sparkles at 7, the blast
    // at 8 and confetti at 9 draw over all three, while the borders at 2 lie behind.
    sprite(e, skin, "Ball Sprite", skins::balls()[0], {ball_size, ball_size}, 5);
    wing(e, skin, "Wing Back", {-0.12f, 0.2f}, 4, {0.82f, 0.82f, 0.9f, 1});
    wing(e, skin, "Wing Front", {0.0f, 0.16f}, 6, {});

    SceneObject& centre = e.create("Center", &ball);
    centre.tag = "center";
    auto& c = centre.add<CircleCollider>();
    c.radius = Player_Script::centre_radius;
    c.is_trigger = true;
    c.layer = game_layers::center;
    // This trigger looks only for hoop openings and the finish line, so both are judged by the
    // ball's centre and not by its rim.
    c.mask = game_layers::opening | game_layers::finish;

    SceneObject& effect = e.create("Pass Effect", &ball);
    effect.add<ParticleSystem>().settings = pass_sparkles();

    auto& squash = ball.add<SquashStretch>();
    squash.body = body;
    // Only the skin is deformed; with the ball itself as target, its colliders would hang under
    // the changing scale too.
    squash.target = skin;
    return ball;
}

SceneObject& build_blast(Engine& e) {
    SceneObject& o = e.create("Blast_Particle");
    ParticleSettings p;
    p.sprite = {"particle_spark.svg"};
    p.burst = 24;
    p.lifetime_min = 0.3f;
    p.lifetime_max = 0.6f;
    p.speed_min = 2;
    p.speed_max = 5.5f;
    p.size_start = 0.35f;
    p.size_end = 0.04f;
    p.drag = 3;
    p.colors = {{1, 0.85f, 0.2f, 1}, {1, 0.55f, 0.2f, 1}, {1, 1, 0.85f, 1}};
    p.play_on_start = true;
    p.sorting_order = 8;
    o.add<ParticleSystem>().settings = p;
    // The delay is left at the component's default, which has to outlast the longest spark, 0.6 s.
    o.add<Destroy_Particle>();
    return o;
}

SceneObject& build_confetti(Engine& e, const std::string& name, bool sheet) {
    SceneObject& o = e.create(name);
    ParticleSettings p;
    p.sprite = {"particle_confetti.svg"};
    p.colors = {{1, 0.3f, 0.35f, 1},
                {1, 0.8f, 0.2f, 1},
                {0.3f, 0.8f, 0.4f, 1},
                {0.3f, 0.6f, 1, 1},
                {0.8f, 0.4f, 1, 1}};
    // Equal sizes keep the pieces from shrinking, so they leave by fading instead.
    p.size_start = p.size_end = 0.22f;
    p.spin_min = -400;
    p.spin_max = 400;
    p.play_on_start = true;
    p.sorting_order = 9;
    p.fade_out = 0.2f;
    if (sheet) {
        // A curtain falling from above the screen.
        p.burst = 0;
        p.rate = 90;
        // At 90 a second for 3 s the curtain has about 270 pieces. The last may start at 3 s and
        // live 5 s more, hence the removal after 3 + 5 = 8 s.
        p.duration = 3;
        p.spawn_box = {22, 0.5f};
        // Angles run counterclockwise from the right, so 270 is straight down and the pieces stray
        // up to 20 degrees to either side.
        p.angle_min = 250;
        p.angle_max = 290;
        p.speed_min = 1;
        p.speed_max = 2.5f;
        p.gravity = 1.5f;
        p.lifetime_min = 3;
        p.lifetime_max = 5;
    } else {
        // Thrown from the right, up and to the left.
        p.burst = 120;
        p.angle_min = 100;
        p.angle_max = 160;
        p.speed_min = 6;
        p.speed_max = 14;
        p.gravity = 6;
        p.drag = 0.8f;
        p.lifetime_min = 2;
        // A burst starts all its pieces at once, so this longest life alone sets its removal time.
        p.lifetime_max = 3.5f;
    }
    o.add<ParticleSystem>().settings = p;
    // Gone once its last piece has fallen, or every new best would leave one behind.
    o.add<Destroy_Particle>().after = (sheet ? p.duration : 0) + p.lifetime_max;
    return o;
}

}  // namespace

Template ball() {
    return {"Ball", build_ball};
}
// The last value marks the template as pooled, as with the confetti below; run_feedback warms four
// of them ahead of play.
Template blast() {
    return {"Blast_Particle", build_blast, true};
}

void register_resources(Engine& e) {
    // Pooled: every new best throws a sheet.
    e.resources().add(
        {"Particles/SU Fun Confetti Sheet",
         [](Engine& en) -> SceneObject& { return build_confetti(en, "Confetti Sheet", true); },
         true});
    e.resources().add(
        {"Particles/SU Fun Confetti Burst RL",
         [](Engine& en) -> SceneObject& { return build_confetti(en, "Confetti Burst", false); },
         true});
}

SceneObject& sound_service(Engine& e) {
    SceneObject& o = e.create("Sound Service");
    // Three sources for the three channels that Sound_Manager numbers 0 to 2; with fewer, a
    // channel would have no source.
    for (int i = 0; i < 3; ++i) o.add<AudioSource>();
    auto& s = o.add<Sound_Manager>();
    s.Blast_Particle = blast();
    s.Bg_Clip = {"bg_music.wav"};
    s.Button_Click_Clip = {"button_click.wav"};
    s.Jump_Clip = {"jump.wav"};
    s.Point_Clip = {"point.wav"};
    s.GameOver_Clip = {"game_over.wav"};
    s.Level_Complete_Clip = {"level_complete.wav"};
    s.Clap_Clip = {"clap.wav"};
    return o;
}

}  // namespace wingle::templates
