#pragma once
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundTransform.h"

namespace fw {

// A playing sound. soundTransform() hands out a copy; assigning one applies it.
class SoundChannel : public EventDispatcher {
public:
    explicit SoundChannel(int channelId, SoundTransform transform);
    ~SoundChannel() override;

    SoundTransform soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& t);
    void stop();

    int channelId() const { return id_; }
    // Called by the loop when the backend reports the channel finished.
    void notifyComplete();

private:
    int id_;
    SoundTransform transform_;
    bool stopped_ = false;
};

}  // namespace fw
