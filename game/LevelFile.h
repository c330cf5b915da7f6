#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/LevelFileError.h"
#include "game/gameentities/Level.h"

namespace game {

// The levels of "config/gameConfig.xml", read afresh on every call: the level picker and the
// play scene's next level each read the file whole, and nothing is kept between reads.
//
// Error policy: a file whose text is not a level file comes back with no levels and the
// reason in `error`; nothing is thrown for it and no partial list is kept. Each caller
// decides what a bad file means on its road. A file the asset table cannot load at all
// throws from the asset lookup ("Could not load:..."), as every missing asset does.
struct LevelFile {
    std::vector<std::shared_ptr<Level>> levels;
    std::optional<LevelFileError> error;

    static LevelFile read();
};

}  // namespace game
