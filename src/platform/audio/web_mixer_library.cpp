#include "platform/audio/mixer_library.h"

namespace wingle {

// The page links SDL_mixer into the program: there is nothing to open.
std::optional<MixerLibrary> load_mixer_library(std::string&) {
    return MixerLibrary{&Mix_OpenAudio,   &Mix_CloseAudio, &Mix_AllocateChannels,
                        &Mix_LoadWAV_RW,  &Mix_FreeChunk,  &Mix_PlayChannelTimed,
                        &Mix_HaltChannel, &Mix_Playing,    &Mix_Pause,
                        &Mix_Resume};
}

}  // namespace wingle
