/*
 * Turns what happens in a run into popups, flashes, a camera shake, a tint and a trail. Hoop and
 * ball events show their effect at once, and both ways of ending a run meet in run_ended, which
 * darkens the skin and sets it spinning. From then on update carries the tumble from frame to
 * frame until a new flight or a continue leads to recover. The failed flag, the saved colours and
 * the spin belong together: they are set in run_ended and undone in recover.
 */
#include "run/run_feedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/flash.h"
#include "platform/render/particle_system.h"
#include "platform/render/popup_text.h"
#include "platform/render/sprite_renderer.h"
#include "run/player_script.h"

namespace wingle {
namespace {

constexpr Color points_white{1, 0.97f, 0.85f, 1};
constexpr Color points_gold{1, 0.8f, 0.2f, 1};
constexpr Color lost_orange{1, 0.55f, 0.25f, 1};

// Popups start low enough to float up clear of the ceiling's spikes.
constexpr float highest_popup = 2.9f;

// Only the height is capped: a hoop at y 2.7 with 0.4 above would give 3.1, so its popup starts at
// 2.9.
Vec3 popup_at(const SceneObject& hoop, float above) {
    Vec3 at = hoop.world_position();
    at.y = std::min(at.y + above, highest_popup);
    return at;
}

ParticleSettings trail_settings() {
    ParticleSettings p;
    p.sprite = {"particle_dot.svg"};
    p.burst = 0;
    p.rate = 55;
    p.duration = 0;
    p.lifetime_min = 0.28f;
    p.lifetime_max = 0.42f;
    p.speed_min = 0;
    p.speed_max = 0.4f;
    p.size_start = 0.55f;
    p.size_end = 0.08f;
    p.colors = {{1, 0.95f, 0.6f, 0.55f}, {1, 1, 1, 0.5f}, {0.7f, 0.95f, 1, 0.5f}};
    p.fade_out = 0.9f;
    p.sorting_order = 2;
    return p;
}

}  // namespace

void Run_Feedback::Hoop_Passed(SceneObject& hoop, int combo, int points, bool clean, int lost) {
    // A clean pass worth no points still shows the combo, as "x3" instead of "+3". Growth runs
    // from combo 1 to 9: combo 5 gives 0.5 and size 1.025, and from 9 on the size stays at 1.25.
    if (points > 0 || clean) {
        // Bigger and golder as the combo grows, so a long combo feels like one.
        const float grow = std::min(1.0f, static_cast<float>(combo - 1) / 8);
        PopupStyle style;
        style.size = 0.8f + 0.45f * grow;
        style.color = lerp(points_white, points_gold, grow);
        std::string text(1, points > 0 ? '+' : 'x');
        text += std::to_string(points > 0 ? points : combo);
        popup_text(engine(), text, popup_at(hoop, 0.4f), style);
    }
    // Losing a combo of 1 goes unmentioned.
    if (lost > 1) {
        // Under the points, sinking a little: what was lost.
        PopupStyle style;
        style.size = 0.55f;
        style.color = lost_orange;
        style.seconds = 1.2f;
        style.rise = -0.4f;
        popup_text(engine(), "Combo lost", hoop.world_position() - Vec3{0, 0.5f, 0}, style);
    }
}

void Run_Feedback::Hoop_Missed(SceneObject& hoop) {
    Flash* flash = hoop.find_component<Flash>();
    if (!flash) flash = &hoop.add<Flash>();
    flash->play(missed_red, 0.9f, 3);
    PopupStyle style;
    style.size = 0.8f;
    style.color = missed_red;
    style.seconds = 1.3f;
    style.rise = 0.7f;
    popup_text(engine(), "Missed!", popup_at(hoop, 0.8f), style);
    run_ended();
}

void Run_Feedback::Ball_Crashed() {
    run_ended();
}

void Run_Feedback::run_ended() {
    if (SceneObject* cam = main_camera(engine())) cam->component<Camera>().shake(0.16f, 0.4f);
    Player_Script* ball = Player_Script::Instance.get_or_null();
    // A second ending before recovery still shakes the camera but stops here; otherwise the tinted
    // colours would be saved as the originals and the skin would stay dark.
    if (!ball || failed_) return;
    failed_ = true;
    each_sprite(ball->object().child(0), [&](SpriteRenderer& s) {
        tinted_.push_back({Ref<SpriteRenderer>(s), s.color});
        s.color = {s.color.r * failed_tint.r, s.color.g * failed_tint.g, s.color.b * failed_tint.b,
                   s.color.a};
    });
    // Degrees per second. With the decay in update it turns about 560 degrees in all and drops
    // below 1 after some 4.3 seconds.
    spin_ = 900;
}

void Run_Feedback::recover() {
    failed_ = false;
    for (const tinted& t : tinted_) {
        // A sprite that has gone since the tint is skipped.
        if (SpriteRenderer* s = t.sprite.get_or_null()) s->color = t.color;
    }
    tinted_.clear();
    spin_ = 0;
    if (Player_Script* ball = Player_Script::Instance.get_or_null())
        ball->object().child(0).rotation = 0;
}

void Run_Feedback::update() {
    Player_Script* ball = Player_Script::Instance.get_or_null();
    if (!ball) return;
    // Comes before the tumble, so a new flight starts upright and in its own colours.
    if (failed_ && ball->_Start_Playing) recover();
    if (failed_ && spin_ > 1) {
        // The skin tumbles, slower and slower, while the body falls as the physics has it.
        const float dt = engine().time().delta();
        ball->object().child(0).rotation -= spin_ * dt;
        spin_ *= std::exp(-1.6f * dt);
    }
    follow_trail(ball->_Start_Playing, ball->combo);
}

void Run_Feedback::follow_trail(bool flying, int combo) {
    Player_Script& ball = *Player_Script::Instance;
    if (!trail_) {
        SceneObject& t = engine().create("Trail", &ball.object());
        t.add<ParticleSystem>().settings = trail_settings();
        trail_ = t;
        // With the trail, before any flight: room for the tint of every sprite of the skin.
        size_t sprites = 0;
        each_sprite(ball.object().child(0), [&](SpriteRenderer&) { ++sprites; });
        tinted_.reserve(sprites);
    }
    ParticleSystem& ps = trail_->component<ParticleSystem>();
    // Play and stop are called only when this changes: going from combo 4 to 5 starts the trail
    // once, and 6 leaves it running.
    const bool want = flying && combo >= trail_from_combo;
    if (want && !trailing_) ps.play();
    if (!want && trailing_) ps.stop();
    trailing_ = want;
}

}  // namespace wingle
