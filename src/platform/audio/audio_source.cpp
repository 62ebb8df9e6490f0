/*
 * Ties a component to one channel of the engine's AudioSystem: attached() takes the channel, the
 * destructor gives it back, and playback calls pass it to the current backend.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace wingle {

void AudioSource::attached() {
    channel_ = engine().audio().allocate_channel();
}
AudioSource::~AudioSource() {
    if (channel_ >= 0) engine().audio().release_channel(channel_);
}
void AudioSource::play() {
    engine().audio().backend().play(channel_, clip, loop);
}
void AudioSource::stop() {
    engine().audio().backend().stop(channel_);
}
bool AudioSource::is_playing() const {
    return engine().audio().backend().playing(channel_);
}

}  // namespace wingle
