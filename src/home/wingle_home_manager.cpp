/*
 * Sets up the home screen and answers its buttons. Awake fills in the first-launch values and
 * start then reads them for the score, the icons and the ball, so that order matters. The switches
 * write their saved key and change the icon on the first child of the button passed in. Set_Player
 * takes no arguments: it reads the chosen skins from the store, so a caller saves the choice first
 * and then calls it through Instance.
 */
#include "home/wingle_home_manager.h"

#include "flow/replay_session.h"

#include "platform/audio/audio_source.h"
#include "platform/core/checked.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/fade.h"
#include "platform/ui/image.h"
#include "services/sound_manager.h"
#include "services/vibration.h"
#include "state/challenges.h"
#include "state/global_value.h"
#include "state/saved_keys.h"

namespace wingle {

void Wingle_Home_manager::awake() {
    Instance = this;
    first_launch();
}

void Wingle_Home_manager::first_launch() {
    auto& prefs = engine().prefs();
    // Any value but 0 means the values were filled in before, and later launches leave them alone.
    if (keys::first_launch.read(prefs) != 0) return;
    // A store without the marker may still hold progress (a challenge started straight from the
    // command line, an older build): only what is missing gets its first value.
    keys::first_launch.write(prefs, 1);
    keys::music.fill_in(prefs);
    keys::sound.fill_in(prefs);
    keys::vibration.fill_in(prefs);
    keys::ring_skin.fill_in(prefs);
    keys::ball_skin.fill_in(prefs);
    keys::wing_skin.fill_in(prefs);
    // Challenges count from 1, so the loop includes 10 and has no 0.
    for (int n = 1; n <= 10; ++n) keys::level_complete(n).fill_in(prefs);
    keys::total_level_complete.fill_in(prefs);
}

void Wingle_Home_manager::start() {
    auto& prefs = engine().prefs();
    Best_Score->text = std::to_string(keys::best_score.read(prefs));
    Music_btn->child(0).component<Image>().sprite = keys::music.on(prefs) ? Music_On : Music_Off;
    Sound_btn->child(0).component<Image>().sprite = keys::sound.on(prefs) ? Sound_On : Sound_Off;
    Vibration_btn->child(0).component<Image>().sprite =
        keys::vibration.on(prefs) ? Vibration_On : Vibration_Off;
    // Play_mode is not tied to this component, so it still tells here what was played before;
    // Normal_Mode sets it back to 0.
    if (Global_Value::Play_mode != 0) Open_Challenge_Panel();
    // The button may be missing from the scene, hence the test; without a recorded best run it is
    // hidden.
    if (Watch_Best.valid()) Watch_Best->set_active(Replay_Session::best_run(engine()).has_value());
    Set_Player();
    start_routine(data());
}

void Wingle_Home_manager::Watch_Best_Run() {
    Sound_Manager::Instance->Play_Sound(1, Sound_Manager::Instance->Button_Click_Clip);
    // Looks the run up again when clicked, and does nothing if there is none.
    if (auto best = Replay_Session::best_run(engine())) Replay_Session::watch(engine(), *best);
}

void Wingle_Home_manager::Set_Player() {
    auto& prefs = engine().prefs();
    SceneObject& skin = Ball->child(0);
    skin.child(0).component<SpriteRenderer>().sprite =
        checked_at(All_Balls, keys::ball_skin.read(prefs));
    // The two wings are separate sprites under children 1 and 2 and share one saved skin, so both
    // must be set together.
    skin.child(1).child(0).component<SpriteRenderer>().sprite =
        checked_at(All_Wings, keys::wing_skin.read(prefs));
    skin.child(2).child(0).component<SpriteRenderer>().sprite =
        checked_at(All_Wings, keys::wing_skin.read(prefs));
}

// Not a coroutine itself, having no co_await: it passes on the routine that fade_group_in makes,
// and the caller must start it.
Routine Wingle_Home_manager::Fad_In(Ref<SceneObject> panel) {
    return fade_group_in(panel, 3);
}

void Wingle_Home_manager::Normal_Mode() {
    click();
    Global_Value::Play_mode = 0;
    start_routine(Normal_Mode1());
}

Routine Wingle_Home_manager::Normal_Mode1() {
    // The scene changes a quarter of a second after the click, and Play_mode is already 0 by then.
    co_await wait_seconds(0.25);
    engine().load_scene(normal_scene);
}

void Wingle_Home_manager::Open_Selection_Panel() {
    click();
    Home_Panel->set_active(false);
    Ball->set_active(false);
    start_routine(Fad_In(Selection_Panel));
}

void Wingle_Home_manager::Set_False(const Ref<SceneObject>& panel) {
    click();
    panel->set_active(false);
    // Closing the selection or the challenge list brings the home panel and ball back. Any other
    // panel leaves both as they are.
    if (panel == Selection_Panel || panel == Challenge_Panel) {
        Home_Panel->set_active(true);
        Ball->set_active(true);
    }
}

void Wingle_Home_manager::Music(SceneObject& button) {
    click();
    auto& prefs = engine().prefs();
    Image& icon = button.child(0).component<Image>();
    if (keys::music.on(prefs)) {
        keys::music.set(prefs, false);
        icon.sprite = Music_Off;
        checked_at(Sound_Manager::Instance->Audio_Sources, 0)->stop();
    } else {
        // The key is on before Play_Music is called, so code that reads it during the call finds
        // the new state.
        keys::music.set(prefs, true);
        icon.sprite = Music_On;
        Sound_Manager::Instance->Play_Music();
    }
}

void Wingle_Home_manager::Sound(SceneObject& button) {
    auto& prefs = engine().prefs();
    Image& icon = button.child(0).component<Image>();
    if (keys::sound.on(prefs)) {
        keys::sound.set(prefs, false);
        icon.sprite = Sound_Off;
    } else {
        keys::sound.set(prefs, true);
        icon.sprite = Sound_On;
        // The click comes after the key is turned on, and switching off makes no click. The other
        // two switches click first in both directions.
        click();
    }
}

void Wingle_Home_manager::Vibration(SceneObject& button) {
    click();
    auto& prefs = engine().prefs();
    // The new state is worked out once, so the key and the icon cannot disagree.
    const bool on = !keys::vibration.on(prefs);
    keys::vibration.set(prefs, on);
    button.child(0).component<Image>().sprite = on ? Vibration_On : Vibration_Off;
    // Switched on, it shows what it does.
    vibrate_tick(engine());
}

void Wingle_Home_manager::Btn_Tap() {
    click();
}

void Wingle_Home_manager::click() {
    Sound_Manager& sound = *Sound_Manager::Instance;
    sound.Play_Sound(1, sound.Button_Click_Clip);
}

}  // namespace wingle
