#include "home/wingle_home_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/checked.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/fade.h"
#include "platform/ui/image.h"
#include "services/sound_manager.h"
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
    if (prefs.get_int(keys::first_launch, 0) != 0) return;
    // A store without the marker may still hold progress (a challenge started straight from the
    // command line, an older build): only what is missing gets its first value.
    const auto first_value = [&prefs](const std::string& key, int value) {
        if (!prefs.has_key(key)) prefs.set_int(key, value);
    };
    prefs.set_int(keys::first_launch, 1);
    first_value(keys::music, 1);
    first_value(keys::sound, 1);
    first_value(keys::ring_skin, 0);
    first_value(keys::ball_skin, 0);
    first_value(keys::wing_skin, 0);
    for (int n = 1; n <= 10; ++n) first_value(keys::level_complete(n), 0);
    first_value(keys::total_level_complete, 0);
}

void Wingle_Home_manager::start() {
    auto& prefs = engine().prefs();
    Best_Score->text = std::to_string(prefs.get_int(keys::best_score, 0));
    Music_btn->child(0).component<Image>().sprite =
        prefs.get_int(keys::music, keys::music_default) == 1 ? Music_On : Music_Off;
    Sound_btn->child(0).component<Image>().sprite =
        prefs.get_int(keys::sound, keys::sound_default) == 1 ? Sound_On : Sound_Off;
    if (Global_Value::Play_mode != 0) Open_Challenge_Panel();
    Set_Player();
    start_routine(data());
}

void Wingle_Home_manager::Set_Player() {
    auto& prefs = engine().prefs();
    SceneObject& skin = Ball->child(0);
    skin.child(0).component<SpriteRenderer>().sprite =
        checked_at(All_Balls, prefs.get_int(keys::ball_skin, 0));
    skin.child(1).child(0).component<SpriteRenderer>().sprite =
        checked_at(All_Wings, prefs.get_int(keys::wing_skin, 0));
    skin.child(2).child(0).component<SpriteRenderer>().sprite =
        checked_at(All_Wings, prefs.get_int(keys::wing_skin, 0));
}

Routine Wingle_Home_manager::Fad_In(Ref<SceneObject> panel) {
    return fade_group_in(panel, 3);
}

void Wingle_Home_manager::Normal_Mode() {
    click();
    Global_Value::Play_mode = 0;
    start_routine(Normal_Mode1());
}

Routine Wingle_Home_manager::Normal_Mode1() {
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
    if (panel == Selection_Panel || panel == Challenge_Panel) {
        Home_Panel->set_active(true);
        Ball->set_active(true);
    }
}

void Wingle_Home_manager::Music(SceneObject& button) {
    click();
    auto& prefs = engine().prefs();
    Image& icon = button.child(0).component<Image>();
    if (prefs.get_int(keys::music, keys::music_default) == 1) {
        prefs.set_int(keys::music, 0);
        icon.sprite = Music_Off;
        checked_at(Sound_Manager::Instance->Audio_Sources, 0)->stop();
    } else {
        prefs.set_int(keys::music, 1);
        icon.sprite = Music_On;
        Sound_Manager::Instance->Play_Music();
    }
}

void Wingle_Home_manager::Sound(SceneObject& button) {
    auto& prefs = engine().prefs();
    Image& icon = button.child(0).component<Image>();
    if (prefs.get_int(keys::sound, keys::sound_default) == 1) {
        prefs.set_int(keys::sound, 0);
        icon.sprite = Sound_Off;
    } else {
        prefs.set_int(keys::sound, 1);
        icon.sprite = Sound_On;
        click();
    }
}

void Wingle_Home_manager::Btn_Tap() {
    click();
}

void Wingle_Home_manager::click() {
    Sound_Manager& sound = *Sound_Manager::Instance;
    sound.Play_Sound(1, sound.Button_Click_Clip);
}

}  // namespace wingle
