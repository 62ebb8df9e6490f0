/*
 * Opens the SDL_mixer shared library at run time and looks up its functions by name; the first
 * call's outcome, good or bad, answers every later call.
 */
#include "platform/audio/mixer_library.h"

#include "platform/device/system_library.h"

namespace wingle {
namespace {

struct opened_mixer {
    std::optional<MixerLibrary> functions;
    std::string why;
};

opened_mixer open_mixer() {
    opened_mixer o;
    // Never closed: the loader leaves the library open until the process ends.
    const std::unique_ptr<LibraryLoader> library = make_system_library_loader();
    if (!library->open("libSDL2_mixer-2.0.so.0", o.why)) return o;
    MixerLibrary m;
    // The chain stops at the first lookup that fails, and the half-filled table is dropped:
    // `functions` is set only when all ten were found.
    if (find_function(*library, "Mix_OpenAudio", m.open_audio, o.why) &&
        find_function(*library, "Mix_CloseAudio", m.close_audio, o.why) &&
        find_function(*library, "Mix_AllocateChannels", m.allocate_channels, o.why) &&
        find_function(*library, "Mix_LoadWAV_RW", m.load_wav_rw, o.why) &&
        find_function(*library, "Mix_FreeChunk", m.free_chunk, o.why) &&
        find_function(*library, "Mix_PlayChannelTimed", m.play_channel_timed, o.why) &&
        find_function(*library, "Mix_HaltChannel", m.halt_channel, o.why) &&
        find_function(*library, "Mix_Playing", m.playing, o.why) &&
        find_function(*library, "Mix_Pause", m.pause, o.why) &&
        find_function(*library, "Mix_Resume", m.resume, o.why))
        o.functions = m;
    return o;
}

}  // namespace

std::optional<MixerLibrary> load_mixer_library(std::string& why) {
    // Initialised once, on the first call, so a failed opening is not tried again.
    static const opened_mixer mixer = open_mixer();
    // On success `why` is left untouched: test the result, not the text.
    if (!mixer.functions) why = mixer.why;
    return mixer.functions;
}

}  // namespace wingle
