// Sound through SDL_mixer on SDL's dummy device, the silent game before the sound starts and
// when there is no device.
#include "platform/audio/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/harness.h"

namespace wingle::testing {
namespace {

// Plays clips on numbered channels and checks the result through SdlAudio's own answers and
// through SDL_mixer's channel state. SetUp() names the driver, builds the object and starts it;
// the derived fixtures override one hook each, to hold back the start or to name a driver that
// cannot open. Without an open device, playing() still answers for the loops asked for, and a
// later start() makes them real playback.
class AudioOn : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this variable when its audio opens, so it must be set before start().
        setenv("SDL_AUDIODRIVER", driver(), 1);
        audio_ = std::make_unique<SdlAudio>(asset_dir() + "/sounds");
        if (start_at_once()) audio_->start();
    }
    void TearDown() override {
        audio_.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    // These hooks are called from SetUp() and not from a constructor, where a derived override
    // would not be reached yet.
    virtual const char* driver() const { return "dummy"; }
    virtual bool start_at_once() const { return true; }

    Harness h_{Harness::bare};  // collects the log
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(AudioOn, ChannelsGrowAsTheGameAsksAndLoopsKeepPlaying) {
    ASSERT_TRUE(audio_->has_device());
    audio_->play(11, {"bg_music.wav"}, true);
    // Channels count from 0, so a clip on channel 11 needs at least 12 of them.
    EXPECT_GE(audio_->mixer_channels(), 12);
    EXPECT_TRUE(audio_->playing(11));
    EXPECT_FALSE(audio_->playing(3));
    audio_->stop(11);
    EXPECT_FALSE(audio_->playing(11));
}

TEST_F(AudioOn, ANewClipOnAChannelCutsTheLastAndClipsAreDecodedOnce) {
    audio_->play(2, {"bg_music.wav"}, true);
    audio_->play(2, {"jump.wav"}, false);
    EXPECT_TRUE(audio_->playing(2));
    audio_->play(0, {"bg_music.wav"}, true);
    audio_->play(1, {"jump.wav"}, false);
    audio_->play(1, {"jump.wav"}, false);
    // Five plays name two files, so two decodes.
    EXPECT_EQ(audio_->clips_decoded(), 2);
    // Channel 2 plays the jump now, the very chunk decoded once for channel 1 too.
    EXPECT_EQ(Mix_GetChunk(2), Mix_GetChunk(1));
    // Mix_GetChunk gives the last chunk put on a channel even after it has ended, so the length of
    // the jump does not matter.
    EXPECT_NE(Mix_GetChunk(2), Mix_GetChunk(0));
}

TEST_F(AudioOn, PauseHoldsEveryChannelAndResumeGoesOn) {
    audio_->play(0, {"bg_music.wav"}, true);
    // SDL_mixer counts a paused channel as playing, so the hold has to be read from Mix_Paused.
    audio_->pause_all(true);
    EXPECT_EQ(Mix_Paused(0), 1);
    audio_->pause_all(false);
    EXPECT_EQ(Mix_Paused(0), 0);
    EXPECT_TRUE(audio_->playing(0));
}

TEST_F(AudioOn, AMissingClipIsLoggedOnceAndStopsItsChannel) {
    // The loop would go on by itself, so silence afterwards shows that the failed play stopped it.
    audio_->play(1, {"bg_music.wav"}, true);
    audio_->play(1, {"no_such_sound.wav"}, false);
    audio_->play(1, {"no_such_sound.wav"}, false);
    EXPECT_FALSE(audio_->playing(1));
    int lines = 0;
    // Each log line adds 0 or 1; two failed plays must leave a sum of 1.
    for (auto& l : h_.log_lines()) lines += l.find("no_such_sound.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

class AudioNotStarted : public AudioOn {
    bool start_at_once() const override { return false; }
};

TEST_F(AudioNotStarted, IsSilentUntilStartedThenPlaysTheLoopsAlreadyAskedFor) {
    // Three cases before the start: a loop left on, a clip that plays once, and a loop stopped
    // again. Only the first is to be heard later.
    audio_->play(0, {"bg_music.wav"}, true);
    audio_->play(2, {"jump.wav"}, false);
    audio_->play(3, {"bg_music.wav"}, true);
    audio_->stop(3);
    audio_->pause_all(true);
    EXPECT_FALSE(audio_->has_device());
    EXPECT_TRUE(audio_->playing(0));
    EXPECT_FALSE(audio_->playing(2));
    audio_->start();
    ASSERT_TRUE(audio_->has_device());
    // The music goes on from the start, held as the game held it; the jump is long over.
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Paused(0), 1);
    EXPECT_EQ(Mix_Playing(2), 0);
    EXPECT_EQ(Mix_Playing(3), 0);
    // Only the music on channel 0 was needed, so the jump was never decoded.
    EXPECT_EQ(audio_->clips_decoded(), 1);
    audio_->pause_all(false);
    EXPECT_EQ(Mix_Paused(0), 0);
    // A second start changes nothing.
    audio_->start();
    EXPECT_EQ(audio_->clips_decoded(), 1);
    EXPECT_TRUE(audio_->playing(0));
}

// SDL knows no driver of this name, so the start() in SetUp() finds no device.
class AudioWithoutDevice : public AudioOn {
    const char* driver() const override { return "no-such-driver"; }
};

TEST_F(AudioWithoutDevice, TheGameRunsSilentWithOneLogLine) {
    EXPECT_FALSE(audio_->has_device());
    EXPECT_TRUE(h_.logged("the game runs silent"));
    audio_->play(0, {"bg_music.wav"}, true);
    audio_->play(2, {"jump.wav"}, false);
    EXPECT_TRUE(audio_->playing(0));  // music would still be on
    EXPECT_FALSE(audio_->playing(2));
    audio_->pause_all(true);
    // Stopping must also forget the loop, or playing(0) would stay true with no device to end it.
    audio_->stop(0);
    EXPECT_FALSE(audio_->playing(0));
    EXPECT_EQ(audio_->clips_decoded(), 0);
}

}  // namespace
}  // namespace wingle::testing
