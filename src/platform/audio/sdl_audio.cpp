#include "platform/audio/sdl_audio.h"

#include <SDL.h>

#include <filesystem>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/audio/mixer_library.h"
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

SdlAudio::SdlAudio(std::string sound_dir) : dir_(std::move(sound_dir)) {}

void SdlAudio::start() {
    if (started_) return;
    started_ = true;
    std::string why;
    mix_ = load_mixer_library(why);
    if (!mix_) {
        Log::info("no sound (SDL_mixer: " + why + "); the game runs silent");
        return;
    }
    silence_alsa_chatter();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    if (mix_->open_audio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
        // Left initialised: quitting joins SDL's ALSA device-watch thread, which only looks
        // every 100 ms, and that wait held up the first frame.
        return;
    }
    open_ = true;
    channels_ = mix_->allocate_channels(start_channels);
    // The loops the game started before the sound did (the music) play from here.
    const std::vector<AudioClip> loops = std::move(silent_loops_);
    silent_loops_.clear();
    for (size_t c = 0; c < loops.size(); ++c) {
        if (loops[c]) play(static_cast<int>(c), loops[c], true);
    }
    if (paused_) mix_->pause(-1);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    mix_->halt_channel(-1);
    for (auto& [file, c] : chunks_) mix_->free_chunk(c);
    mix_->close_audio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (broken_.count(file)) return nullptr;
    const std::string path = playable_path(dir_ + "/" + file);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* c = rw ? mix_->load_wav_rw(rw, 1) : nullptr;
    if (!c) {
        broken_.insert(file);
        // SDL's own message for a file that is not there says nothing about the file.
        std::error_code ec;
        const std::string why = std::filesystem::exists(path, ec)
                                    ? std::string("cannot be played: ") + SDL_GetError()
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
    if (channel >= channels_) channels_ = mix_->allocate_channels(channel + 1);
    return channel < channels_;
}

void SdlAudio::play(int channel, const AudioClip& clip, bool loop) {
    if (channel < 0) return;
    if (!open_) {
        if (static_cast<size_t>(channel) >= silent_loops_.size()) silent_loops_.resize(channel + 1);
        silent_loops_[channel] = loop ? clip : AudioClip{};
        return;
    }
    if (!make_room(channel)) return;
    Mix_Chunk* c = clip ? chunk(clip.file) : nullptr;
    if (!c) {
        mix_->halt_channel(channel);
        return;
    }
    // Playing on a busy channel cuts what it played.
    mix_->play_channel_timed(channel, c, loop ? -1 : 0, -1);
}

void SdlAudio::stop(int channel) {
    if (channel < 0) return;
    if (!open_) {
        if (static_cast<size_t>(channel) < silent_loops_.size()) silent_loops_[channel] = {};
        return;
    }
    if (channel < channels_) mix_->halt_channel(channel);
}

bool SdlAudio::playing(int channel) const {
    if (channel < 0) return false;
    if (!open_)
        return static_cast<size_t>(channel) < silent_loops_.size() &&
               static_cast<bool>(silent_loops_[channel]);
    return channel < channels_ && mix_->playing(channel) != 0;
}

void SdlAudio::pause_all(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused)
        mix_->pause(-1);
    else
        mix_->resume(-1);
}

}  // namespace wingle
