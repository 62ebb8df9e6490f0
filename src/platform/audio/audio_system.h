#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace wingle {

// Hands out mixer channels to audio sources and forwards to the backend in use.
class AudioSystem {
  public:
    AudioSystem() : backend_(std::make_unique<SilentAudio>()) {}
    void set_backend(std::unique_ptr<AudioBackend> b) { backend_ = std::move(b); }
    AudioBackend& backend() { return *backend_; }
    // Channels are reused once their source is gone, so scenes that come and go do not grow the
    // mixer.
    int allocate_channel() {
        if (!free_.empty()) {
            int c = free_.back();
            free_.pop_back();
            return c;
        }
        return next_channel_++;
    }
    void release_channel(int c) {
        if (backend_->playing(c)) backend_->stop(c);
        free_.push_back(c);
    }

  private:
    std::unique_ptr<AudioBackend> backend_;
    int next_channel_ = 0;
    std::vector<int> free_;
};

}  // namespace wingle
