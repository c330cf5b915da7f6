// Feeds arbitrary bytes to the level-file loader: it may refuse them with a
// LevelFileError, but must never crash, hang or run out of memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    try {
        const auto levels = game::GameConfig::loadAllLevels(xml);
        for (const auto& level : levels) {
            level->getNumBalls();
        }
    } catch (const game::LevelFileError&) {
    }
    return 0;
}
