#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace wingle {

// Sound through SDL_mixer: audio channel i is mixer channel i, allocated as the game asks for
// them; clips are decoded from assets/sounds the first time they play and kept. Without a sound
// device the game runs silent: one log line, and channels still answer as if they played.
class SdlAudio : public AudioBackend {
  public:
    explicit SdlAudio(std::string sound_dir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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
    bool open_ = false;
    int channels_ = 0;
    int decoded_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> broken_;
    // Without a device: the looping clips that would be playing.
    std::vector<bool> silent_loops_;
};

}  // namespace wingle
