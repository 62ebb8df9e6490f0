#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace wingle {

// A player of one clip at a time on its own mixer channel.
class AudioSource : public Component {
  public:
    ~AudioSource() override;
    AudioClip clip;
    bool loop = false;

    void play();
    void stop();
    bool is_playing() const;
    int channel() const { return channel_; }

  protected:
    void attached() override;

  private:
    int channel_ = -1;
};

}  // namespace wingle
