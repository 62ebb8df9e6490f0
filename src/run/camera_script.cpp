/*
 * Builds the ball when the scene is made, then keeps the camera a fixed horizontal distance from
 * it. awake must come first: start measures that distance from the ball awake made, and follow
 * reuses it in both physics steps and frames. Following stops while no flight is running, so the
 * camera stays where the last one ended.
 */
#include "run/camera_script.h"

#include "platform/core/checked.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/sprite_renderer.h"
#include "run/player_script.h"
#include "run/ring_script.h"
#include "services/sound_manager.h"
#include "state/saved_keys.h"

namespace wingle {
namespace {

void set_sprite(SceneObject& obj, const Sprite& sprite) {
    obj.component<SpriteRenderer>().sprite = sprite;
}

}  // namespace

void CameraScript::awake() {
    // Made here, at the scene's creation, so the ball exists before any first frame.
    SceneObject& ball = engine().instantiate(Ball_Prefab);
    player = ball;
    dress_ball(ball);
}

// The indices follow the prefab's tree: under its first child come the ball sprite, then two wing
// holders. Both wings read the same saved skin.
void CameraScript::dress_ball(SceneObject& ball) {
    PrefsStore& prefs = engine().prefs();
    SceneObject& skin = ball.child(0);
    set_sprite(skin.child(0), checked_at(All_Balls, keys::ball_skin.read(prefs)));
    set_sprite(skin.child(1).child(0), checked_at(All_Wings, keys::wing_skin.read(prefs)));
    set_sprite(skin.child(2).child(0), checked_at(All_Wings, keys::wing_skin.read(prefs)));
}

void CameraScript::start() {
    player_tra = player;
    offsetX = object().world_position().x - player_tra->world_position().x;
    start_routine(Set_Ring());
}

Routine CameraScript::Set_Ring() {
    // Hoops may be made by another component's start, so the wait lets them exist first.
    co_await wait_seconds(0.1);
    PrefsStore& prefs = engine().prefs();
    engine().each<Ring_Script>([&](Ring_Script* ring) {
        SceneObject& hoop = ring->object();
        set_sprite(hoop.child(0), checked_at(Rings_L, keys::ring_skin.read(prefs)));
        set_sprite(hoop.child(1), checked_at(Rings_R, keys::ring_skin.read(prefs)));
    });
}

void CameraScript::fixed_update() {
    if (!player_tra || !Player_Script::Instance->_Start_Playing) return;
    follow();
}

void CameraScript::update() {
    // Cleared before the early return, so an ended flight leaves no shift behind.
    object().draw_shift = {};
    if (!player_tra || !Player_Script::Instance->_Start_Playing) return;
    follow();
    // Drawn along with the ball, which is drawn between its physics steps.
    object().draw_shift = {player_tra->drawn_position().x - player_tra->world_position().x, 0};
}

void CameraScript::follow() {
    Vec3 at = object().world_position();
    at.x = player_tra->world_position().x + offsetX;
    object().set_world_position(at);
}

void CameraScript::Home() {
    // Game time may stand still in a pause, which would hold up the wait in Home1.
    engine().time().time_scale = 1;
    Sound_Manager::Instance->Play_Sound(1, Sound_Manager::Instance->Button_Click_Clip);
    start_routine(Home1());
}

Routine CameraScript::Home1() {
    co_await wait_seconds(0.25);
    engine().load_scene("WingleVrink");
}

}  // namespace wingle
