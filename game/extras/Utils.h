#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/LevelCount.h"
#include "game/extras/Random.h"
#include "game/gameentities/Level.h"
#include "platform/runtime/CurrentRef.h"

namespace fw {
class BitmapData;
class DisplayObject;
class Event;
}  // namespace fw

namespace game {

namespace detail {
std::map<std::string, std::shared_ptr<fw::BitmapData>>& currentPictureCache();
std::function<int64_t()>& currentClockSeconds();
}  // namespace detail

// Static helpers shared by every scene: pictures, touches, the shared random generator,
// the stored progress and the random level. Never instantiated. The cache, the generator
// and the clock are the current runtime's (GameContext).
class Utils {
public:
    Utils() = delete;

    // --- pictures and touches -------------------------------------------------------
    // Decoded pictures by asset path, kept for the life of the runtime.
    static constexpr fw::CurrentMapRef<std::map<std::string, std::shared_ptr<fw::BitmapData>>,
                                       &detail::currentPictureCache>
        loadGraphicCache{};
    static std::shared_ptr<fw::DisplayObject> loadGraphic(const std::string& path, bool asSprite = false,
                                                          bool useCache = true);
    // The cached pixels of a picture, decoded on first use.
    static std::shared_ptr<fw::BitmapData> cachedGraphic(const std::string& path);
    static int getTouchID(const fw::Event& event);

    // --- the shared random generator -------------------------------------------------
    // Seed 0 until the first setRandomSeed, so every draw before it is 0.
    static void setRandomSeed(int seed);
    static double getNextRandom();
    static int getCurrentRandomSeed();
    // One draw turned into a colour name; only the first eight names can come up
    // ("turquoise" on an exact 1.0 draw, "yellow" never).
    static std::string getRandomColor();
    // The ten colour names in the order getRandomColor picks from.
    static const std::vector<std::string>& randomColorNames();

    // --- stored progress ("tessalundProgress", kProgressEntries entries under levelStats)
    static constexpr const char* kProgressName = "tessalundProgress";
    static constexpr const char* kLevelStatsField = "levelStats";
    static constexpr int kStoredLevels = kProgressEntries;

    static void initializeGame();
    static bool isLevelLocked(int level);
    static int getScoreForLevel(int level);
    static int getAchievementForLevel(int level);
    static void unlockLevel(int level);
    static void setScoreForLevel(int level, int score);
    static void setAchievementForLevel(int level, int value);
    // A won level's result in one write: unlocks entry level + 1 and raises the score and
    // the stars of entry level, as the three calls above would, so no crash between them
    // can leave the next level open with the score unsaved. The saves during play never
    // throw and never wait: one that finds another copy of the game saving is said and
    // saved when that copy is done; a failed one is reported and its data written with the
    // next save (or at the program's end).
    static void storeLevelResult(int level, int score, int stars);

    // --- the random level -------------------------------------------------------------
    // Whole seconds since 1970-01-01 UTC; tests replace it to pin the seed.
    static constexpr fw::CurrentRef<std::function<int64_t()>, &detail::currentClockSeconds> clockSeconds{};
    static std::shared_ptr<Level> generateRandomLevel();
};

}  // namespace game
