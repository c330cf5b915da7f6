#pragma once
#include <memory>
#include <string>

#include "platform/media/SoundChannel.h"

namespace game {

// The one sound player: background music and one-shot effects, by asset identifier.
class SoundManager {
public:
    // The current runtime's (GameContext), made on first use.
    static SoundManager& getInstance();

    virtual ~SoundManager() = default;

    virtual void playMusic(const std::string& path);
    virtual void setBackgroundMusicVolume(double volume);
    virtual void playSound(const std::string& path);

    std::shared_ptr<fw::SoundChannel> bgSoundChannel;
};

}  // namespace game
