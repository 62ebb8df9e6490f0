/*
 * Runs the sound service in a loaded run scene and reads back from the harness what was played on
 * each channel. Music is looked for on channel 0 and effects on channel 2, and the Music and Sound
 * prefs govern them separately. The prefs are set before the scene loads, because the music starts
 * with it.
 */
#include "services/sound_manager.h"

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

TEST(SoundManager, MusicLoopsFromTheStartAndEffectsPlay) {
    Harness h;
    h.load("0_");
    h.frame();
    ASSERT_FALSE(h.audio().events.empty());
    EXPECT_EQ(h.clips_on(0), std::vector<std::string>{"bg_music.wav"});
    EXPECT_TRUE(h.audio().events.front().loop);
    Sound_Manager::Instance->Play_Sound(2, Sound_Manager::Instance->Jump_Clip);
    EXPECT_EQ(h.clips_on(2), std::vector<std::string>{"jump.wav"});
}

TEST(SoundManager, TheSwitchesSilenceMusicAndEffectsApart) {
    Harness h;
    h.prefs().set_int("Music", 0);
    h.prefs().set_int("Sound", 2);  // anything but 1 is off
    h.load("0_");
    h.frame();
    EXPECT_TRUE(h.clips_on(0).empty());
    auto& s = *Sound_Manager::Instance;
    s.Play_Sound(2, s.Point_Clip);
    EXPECT_TRUE(h.clips_on(2).empty());
    h.prefs().set_int("Music", 1);
    // The switch is read again at this call, so music comes back without reloading the scene.
    s.Play_Music();
    EXPECT_EQ(h.clips_on(0), std::vector<std::string>{"bg_music.wav"});
}

TEST(SoundManager, ANewCopyRemovesItselfAndTheMusicPlaysOn) {
    Harness h;
    h.load("0_");
    h.frame();
    const Sound_Manager* first = Sound_Manager::Instance.get_or_null();
    h.engine().load_scene("0_");
    h.frames(3);
    EXPECT_EQ(Sound_Manager::Instance.get_or_null(), first);
    EXPECT_EQ(h.engine().find_all<Sound_Manager>().size(), 1u);
    EXPECT_EQ(h.clips_on(0).size(), 1u) << "no restart of the music";
}

TEST(SoundManager, AChannelOutsideTheListEndsTheHandler) {
    Harness h;
    h.load("0_");
    h.frame();
    // Channel 3 lies past the list, and the call throws instead of playing on another channel.
    EXPECT_THROW(Sound_Manager::Instance->Play_Sound(3, Sound_Manager::Instance->Jump_Clip),
                 MissingReference);
}

}  // namespace
}  // namespace wingle::testing
