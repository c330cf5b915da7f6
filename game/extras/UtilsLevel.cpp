#include <chrono>

#include "game/GameRuntime.h"
#include "game/extras/Utils.h"
#include "platform/system/Log.h"

namespace game {

namespace {

// Rounds a product to double before it is added, so no compiler fuses the multiply and
// the add: the random level must come out the same on every machine.
double rounded(double product) {
    volatile double stored = product;
    return stored;
}

int32_t clockSeed(int64_t seconds) {
    // Milliseconds in whole seconds, of which only the low 32 bits count.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds) * 1000U));
}

void addBarriers(Level& level, int count) {
    for (int b = 0; b < count; ++b) {
        const int gap = static_cast<int>(70 + rounded(Utils::getNextRandom() * 60));
        // Each gap is logged with its odd "   l" tail, as the game's log always had it.
        fw::Log::write("Utils", __LINE__, std::to_string(gap) + "   l");
        level.addBarrier(gap);
    }
}

void addZone(Level& level, int zone) {
    const std::string color = Utils::getRandomColor();
    level.addZoneColor(color);
    const int balls = static_cast<int>(1 + rounded(Utils::getNextRandom() * 5));
    for (int b = 0; b < balls; ++b) {
        const double low = 1 + rounded(Utils::getNextRandom() * 3);
        const double high = low + rounded(Utils::getNextRandom() * 3);
        level.addBall(color, low, high, zone);
    }
}

}  // namespace

std::function<int64_t()>& detail::currentClockSeconds() { return GameContext::current().clockSeconds; }

std::shared_ptr<Level> Utils::generateRandomLevel() {
    setRandomSeed(clockSeed(clockSeconds()));
    const double seedDraw = getNextRandom();
    auto level = std::make_shared<Level>("Random", "n_a", 100);
    level->setSeed(static_cast<int>(seedDraw * 1000));
    level->setPerfectScore(8000);

    const int barriers = static_cast<int>(2 * getNextRandom() + 1);
    addBarriers(*level, barriers);
    for (int zone = 0; zone <= barriers; ++zone) {
        addZone(*level, zone);
    }
    level->ensureZonesDiffer();
    return level;
}

}  // namespace game
