#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/LevelFileError.h"
#include "game/gameentities/Level.h"

namespace game {

// The game's tuning values, its zone colours and the level-file loader. Static only.
class GameConfig {
public:
    GameConfig() = delete;

    // Star thresholds, as fractions of a level's perfect score.
    static inline double scoreAwardOneScalar = 0.3;
    static inline double scoreAwardTwoScalar = 0.7;
    static inline double scoreAwardThreeScalar = 1.0;
    // Score of a level won with the whole time left.
    static inline int scoreMax = 10000;
    // Durations in seconds.
    static inline double sceneTransitionDuration = 2.0;
    static inline double levelPickerDuration = 1.0;
    static inline double titleScreenDuration = 1.0;
    static inline double popupDuration = 1.0;
    static inline double scoreAwardDuration = 7.0;
    static inline double personalBestAwardDuration = 0.7;
    static inline double personalBestAwardSpinDuration = 10.5;
    static inline double howToPlayHandDuration = 2.0;
    static inline double ballFadeInDuration = 1.0;

    // More ball entries than this in one level make the load fail instead of exhausting
    // memory on a broken or hostile file.
    static constexpr int kMaxBallsPerLevel = 10000;
    // Longer names cannot be shown (the picker and the play scene draw the name as one
    // line), and a huge one would stall the picker.
    static constexpr size_t kMaxLevelNameLength = 100;
    // The barriers stand side by side across the 1024-pixel stage: more than this cannot
    // fit, and a huge number would stall the level's start.
    static constexpr int kMaxBarriersPerLevel = 50;

    // Zone fill (0xRRGGBB) for a ball colour name, matched exactly; 0 for any other name.
    static int getTargetZoneColorForBallColor(const std::string& color);

    // The levels of the level file's text, in file order. The first failure ends the
    // load with a LevelFileError; no partial list is returned.
    static std::vector<std::shared_ptr<Level>> loadAllLevels(const std::string& xml);
};

}  // namespace game
