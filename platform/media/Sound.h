#pragma once
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundTransform.h"

namespace fw {

class SoundChannel;
struct SoundData;

// A sound file. With the music flag it streams on the music channel; otherwise it
// plays on a free effects channel, so effects overlap freely.
class Sound : public EventDispatcher {
public:
    // Raises "Could not load:" + path when the file cannot be read.
    Sound(const std::string& path, bool music);

    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0,
                                       const SoundTransform* transform = nullptr);

    const std::string& path() const { return path_; }
    bool isMusic() const { return music_; }

private:
    std::string path_;
    bool music_;
    std::shared_ptr<SoundData> data_;
};

}  // namespace fw
