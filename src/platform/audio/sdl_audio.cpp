#include "platform/audio/sdl_audio.h"

#include <SDL.h>

#include <filesystem>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/core/log.h"

namespace wingle {
namespace {

constexpr int start_channels = 8;

#if defined(__linux__)
extern "C" void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints a dozen lines of its own when a machine has no sound card; SDL's error says the
// same in one, so ALSA's own printing is turned off (SDL loads the same library at run time).
void silence_alsa_chatter() {
    using handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_LAZY);
    if (!lib) return;
    if (auto set = reinterpret_cast<int (*)(handler)>(dlsym(lib, "snd_lib_error_set_handler")))
        set(quiet_alsa);
}
#else
void silence_alsa_chatter() {}
#endif

// A build may ship a clip compressed, as OGG beside (or instead of) the WAV the game names.
std::string playable_path(const std::string& path) {
    const std::string wav = ".wav";
    if (path.size() <= wav.size() || path.compare(path.size() - wav.size(), wav.size(), wav) != 0)
        return path;
    const std::string ogg = path.substr(0, path.size() - wav.size()) + ".ogg";
    std::error_code ec;
    return std::filesystem::exists(ogg, ec) ? ogg : path;
}

}  // namespace

SdlAudio::SdlAudio(std::string sound_dir) : dir_(std::move(sound_dir)) {
    silence_alsa_chatter();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(std::string("no sound device (") + Mix_GetError() + "); the game runs silent");
        // Left initialised: quitting joins SDL's ALSA device-watch thread, which only looks
        // every 100 ms, and that wait held up the first frame.
        return;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(start_channels);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (broken_.count(file)) return nullptr;
    const std::string path = playable_path(dir_ + "/" + file);
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        broken_.insert(file);
        // SDL's own message for a file that is not there says nothing about the file.
        std::error_code ec;
        const std::string why = std::filesystem::exists(path, ec)
                                    ? std::string("cannot be played: ") + Mix_GetError()
                                    : "is missing (" + path + ")";
        Log::warning("sound " + file + " " + why + "; it stays silent");
        return nullptr;
    }
    ++decoded_;
    chunks_[file] = c;
    return c;
}

bool SdlAudio::make_room(int channel) {
    if (channel < 0) return false;
    if (channel >= channels_) channels_ = Mix_AllocateChannels(channel + 1);
    return channel < channels_;
}

void SdlAudio::play(int channel, const AudioClip& clip, bool loop) {
    if (channel < 0) return;
    if (!open_) {
        if (static_cast<size_t>(channel) >= silent_loops_.size()) silent_loops_.resize(channel + 1);
        silent_loops_[channel] = loop && static_cast<bool>(clip);
        return;
    }
    if (!make_room(channel)) return;
    Mix_Chunk* c = clip ? chunk(clip.file) : nullptr;
    if (!c) {
        Mix_HaltChannel(channel);
        return;
    }
    // Playing on a busy channel cuts what it played.
    Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

void SdlAudio::stop(int channel) {
    if (channel < 0) return;
    if (!open_) {
        if (static_cast<size_t>(channel) < silent_loops_.size()) silent_loops_[channel] = false;
        return;
    }
    if (channel < channels_) Mix_HaltChannel(channel);
}

bool SdlAudio::playing(int channel) const {
    if (channel < 0) return false;
    if (!open_)
        return static_cast<size_t>(channel) < silent_loops_.size() && silent_loops_[channel];
    return channel < channels_ && Mix_Playing(channel) != 0;
}

void SdlAudio::pause_all(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace wingle
