#pragma once

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace wingle {

// The SDL_mixer functions the game's sound calls. On the desktop the library is opened when the
// sound starts, after the first frame, instead of at every start with the program: it brings a
// dozen codec libraries of its own (FluidSynth, JACK, modplug, ...), and loading them was a good
// part of the time before `main`.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) open_audio = nullptr;
    decltype(&Mix_CloseAudio) close_audio = nullptr;
    decltype(&Mix_AllocateChannels) allocate_channels = nullptr;
    decltype(&Mix_LoadWAV_RW) load_wav_rw = nullptr;
    decltype(&Mix_FreeChunk) free_chunk = nullptr;
    decltype(&Mix_PlayChannelTimed) play_channel_timed = nullptr;
    decltype(&Mix_HaltChannel) halt_channel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
};

// The functions, or nothing with the reason in `why` when the library or one of them is missing.
std::optional<MixerLibrary> load_mixer_library(std::string& why);

}  // namespace wingle
