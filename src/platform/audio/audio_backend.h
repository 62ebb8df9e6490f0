#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace wingle {

// Where sound goes: SDL_mixer in the game, a recorder in tests and headless runs. A channel plays
// one clip at a time; playing another cuts the one before.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void play(int channel, const AudioClip& clip, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual bool playing(int channel) const = 0;
    virtual void pause_all(bool paused) = 0;
};

// Knows what each channel plays and nothing more: the headless game's sound, which must not grow
// with the length of a run.
class SilentAudio : public AudioBackend {
public:
    void play(int channel, const AudioClip& clip, bool) override {
        if (channel < 0) return;
        if (static_cast<size_t>(channel) >= playing_.size()) playing_.resize(channel + 1);
        playing_[channel] = static_cast<bool>(clip);
    }
    void stop(int channel) override {
        if (channel >= 0 && static_cast<size_t>(channel) < playing_.size()) playing_[channel] = false;
    }
    bool playing(int channel) const override {
        return channel >= 0 && static_cast<size_t>(channel) < playing_.size() && playing_[channel];
    }
    void pause_all(bool) override {}

private:
    std::vector<bool> playing_;
};

// Records what was played where, for tests.
class RecordingAudio : public AudioBackend {
  public:
    struct event {
        int channel;
        std::string clip;  // empty for a stop
        bool loop;
    };
    void play(int channel, const AudioClip& clip, bool loop) override {
        events.push_back({channel, clip.file, loop});
        if (channel >= 0 && static_cast<size_t>(channel) >= playing_.size())
            playing_.resize(channel + 1);
        if (channel >= 0) playing_[channel] = static_cast<bool>(clip);
    }
    void stop(int channel) override {
        events.push_back({channel, "", false});
        if (channel >= 0 && static_cast<size_t>(channel) < playing_.size())
            playing_[channel] = false;
    }
    bool playing(int channel) const override {
        return channel >= 0 && static_cast<size_t>(channel) < playing_.size() && playing_[channel];
    }
    void pause_all(bool p) override { paused = p; }

    std::vector<event> events;
    bool paused = false;

  private:
    std::vector<bool> playing_;
};

}  // namespace wingle
