#include "game/common/SoundManager.h"

#include <any>

#include "game/ApplicationMain.h"
#include "platform/media/Sound.h"
#include "platform/system/Log.h"

namespace game {

namespace {
// A path that names no sound or music asset yields nothing to play.
std::shared_ptr<fw::Sound> soundFor(const std::string& path) {
    std::any asset = ApplicationMain::getAsset(path);
    if (auto* sound = std::any_cast<std::shared_ptr<fw::Sound>>(&asset)) return *sound;
    return nullptr;
}
}  // namespace

std::unique_ptr<SoundManager>& SoundManager::instance() {
    static std::unique_ptr<SoundManager> theInstance;
    return theInstance;
}

SoundManager& SoundManager::getInstance() {
    if (!instance()) instance() = std::make_unique<SoundManager>();
    return *instance();
}

void SoundManager::resetInstance() { instance().reset(); }

void SoundManager::playMusic(const std::string& path) {
    auto sound = soundFor(path);
    if (!sound) return;
    // A finite 1000 loops, not an endless one.
    bgSoundChannel = sound->play(0, 1000, nullptr);
}

void SoundManager::setBackgroundMusicVolume(double volume) {
    if (!bgSoundChannel) return;  // no music started yet: nothing to turn
    fw::SoundTransform t = bgSoundChannel->soundTransform();
    t.volume = volume;
    bgSoundChannel->setSoundTransform(t);
}

void SoundManager::playSound(const std::string& path) {
    fw::Log::write("SoundManager", 62, "SoundManager playSound:" + path);
    if (auto sound = soundFor(path)) sound->play(0, 0, nullptr);
}

}  // namespace game
