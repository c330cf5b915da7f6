/*
 * Loads a sound through the backend at construction and starts it on play. Each new channel is
 * registered with the current runtime's channel registry, so the backend's completion report can
 * reach it.
 */
#include "platform/media/Sound.h"

#include <stdexcept>

#include "platform/backend/Backend.h"
#include "platform/display/Lib.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundChannelRegistry.h"
#include "platform/runtime/Runtime.h"

namespace fw {

Sound::Sound(const std::string& path, bool music) : path_(path), music_(music) {
    data_ = Lib::backend().loadSound(Lib::resolvePath(path), music);
    if (!data_) throw std::runtime_error("Could not load:" + path);
}

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, const SoundTransform* transform) {
    // No transform means volume 1 and pan 0.
    SoundTransform t = transform ? *transform : SoundTransform{};
    int id = Lib::backend().playSound(data_, startTimeMs, loops, t.volume, t.pan);
    auto channel = std::make_shared<SoundChannel>(id, t);
    Runtime::current().soundChannels().add(channel);
    return channel;
}

}  // namespace fw
