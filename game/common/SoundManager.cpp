#include "game/common/SoundManager.h"

#include <any>

#include "game/ApplicationMain.h"
#include "game/GameRuntime.h"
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

SoundManager& SoundManager::getInstance() {
    auto& manager = GameContext::current().soundManager;
    if (!manager) manager = std::make_unique<SoundManager>();
    return *manager;
}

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
    // The line number is the one the game's log has always shown for this line, kept so
    // logs read the same.
    fw::Log::write("SoundManager", 62, "SoundManager playSound:" + path);
    if (auto sound = soundFor(path)) sound->play(0, 0, nullptr);
}

}  // namespace game
