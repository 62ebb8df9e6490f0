#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

namespace wingle {

// The game's audio service: music on channel 0, interface clicks and the finish jingle on
// channel 1, play effects on channel 2, each subject to the saved switches. The first copy lives
// across scene loads; every later copy removes itself.
class Sound_Manager : public Component {
  public:
    static inline Ref<Sound_Manager> Instance;

    Template Blast_Particle;
    AudioClip Bg_Clip;
    AudioClip Button_Click_Clip;
    AudioClip Jump_Clip;
    AudioClip Point_Clip;
    AudioClip GameOver_Clip;
    AudioClip Level_Complete_Clip;
    AudioClip Clap_Clip;
    std::vector<Ref<AudioSource>> Audio_Sources;

    void awake() override;
    void start() override;

    void Play_Music();
    void Play_Sound(int i, const AudioClip& clip);
};

}  // namespace wingle
