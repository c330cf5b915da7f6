/*
 * Wraps a backend channel id. Volume, pan and stop are passed to the backend only while the id is
 * non-negative, the channel has not stopped and a backend exists. Completion marks the channel
 * stopped and dispatches soundComplete.
 */
#include "platform/media/SoundChannel.h"

#include <map>

#include "platform/display/Lib.h"

namespace fw {

SoundChannel::SoundChannel(int channelId, SoundTransform transform) : id_(channelId), transform_(transform) {}

SoundChannel::~SoundChannel() = default;

void SoundChannel::setSoundTransform(const SoundTransform& t) {
    transform_ = t;
    if (id_ >= 0 && !stopped_ && Lib::hasBackend()) Lib::backend().setChannelTransform(id_, t.volume, t.pan);
}

void SoundChannel::stop() {
    if (id_ >= 0 && !stopped_ && Lib::hasBackend()) Lib::backend().stopChannel(id_);
    stopped_ = true;
}

void SoundChannel::notifyComplete() {
    stopped_ = true;
    Event e(Event::SOUND_COMPLETE);
    dispatchEvent(e);
}

}  // namespace fw
