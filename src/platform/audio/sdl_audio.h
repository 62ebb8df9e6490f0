#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer_library.h"

namespace wingle {

// Sound through SDL_mixer: audio channel i is mixer channel i, allocated as the game asks for
// them; clips are decoded from assets/sounds the first time they play and kept. Until start()
// and without a sound device the game runs silent: channels still answer as if they played, and
// the loops started before start() (the music) play from then on. Without a device, one log line.
class SdlAudio : public AudioBackend {
  public:
    explicit SdlAudio(std::string sound_dir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens SDL_mixer and the sound device; once, and not with the window: the first frame does
    // not wait for them.
    void start();
    bool has_device() const { return open_; }

    void play(int channel, const AudioClip& clip, bool loop) override;
    void stop(int channel) override;
    bool playing(int channel) const override;
    void pause_all(bool paused) override;

    int clips_decoded() const { return decoded_; }
    int mixer_channels() const { return channels_; }

  private:
    Mix_Chunk* chunk(const std::string& file);
    bool make_room(int channel);

    std::string dir_;
    std::optional<MixerLibrary> mix_;
    bool started_ = false;
    bool open_ = false;
    bool paused_ = false;
    int channels_ = 0;
    int decoded_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> broken_;
    // Without a device: the looping clip that would be playing on each channel, if any.
    std::vector<AudioClip> silent_loops_;
};

}  // namespace wingle
