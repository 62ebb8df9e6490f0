/*
 * Plays clips through the audio sources on its own object, reading the matching saved switch at
 * each call. `start` fills the channel list in the order the sources are found, and does so before
 * the music starts, because `Play_Music` needs channel 0 to exist.
 */
#include "services/sound_manager.h"

#include "platform/core/checked.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/saved_keys.h"

namespace wingle {

void Sound_Manager::awake() {
    if (Instance.valid()) {
        engine().destroy(object());
        return;
    }
    Instance = this;
    engine().keep_across_loads(object());
}

void Sound_Manager::start() {
    if (Instance.get_or_null() != this) return;
    for (auto* source : object().find_components<AudioSource>()) Audio_Sources.emplace_back(source);
    Play_Music();
}

void Sound_Manager::Play_Music() {
    if (!keys::music.on(engine().prefs())) return;
    AudioSource& channel = *checked_at(Audio_Sources, 0);
    channel.clip = Bg_Clip;
    channel.loop = true;
    channel.play();
}

void Sound_Manager::Play_Sound(int i, const AudioClip& clip) {
    // Read when the sound is asked for, so a changed switch counts from the next call on.
    if (!keys::sound.on(engine().prefs())) return;
    AudioSource& channel = *checked_at(Audio_Sources, i);
    channel.clip = clip;
    channel.play();
}

}  // namespace wingle
