#pragma once
#include <memory>
#include <string>

#include "platform/media/SoundChannel.h"

namespace game {

// The one sound player: background music and one-shot effects, by asset identifier.
class SoundManager {
public:
    static SoundManager& getInstance();
    static void resetInstance();

    virtual ~SoundManager() = default;

    virtual void playMusic(const std::string& path);
    virtual void setBackgroundMusicVolume(double volume);
    virtual void playSound(const std::string& path);

    std::shared_ptr<fw::SoundChannel> bgSoundChannel;

private:
    static std::unique_ptr<SoundManager>& instance();
};

}  // namespace game
