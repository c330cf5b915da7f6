#include "game/LevelFile.h"

#include <any>
#include <string>

#include "game/ApplicationMain.h"
#include "game/GameConfig.h"
#include "platform/utils/ByteArray.h"

namespace game {

LevelFile LevelFile::read() {
    std::any asset = ApplicationMain::getAsset("config/gameConfig.xml");
    auto* bytes = std::any_cast<std::shared_ptr<fw::ByteArray>>(&asset);
    // No bytes at all reads as an empty text, which is not a level file.
    const std::string text = bytes && *bytes ? (*bytes)->toString() : std::string();
    LevelFile file;
    try {
        file.levels = GameConfig::loadAllLevels(text);
    } catch (const LevelFileError& e) {
        file.error = e;
    }
    return file;
}

}  // namespace game
