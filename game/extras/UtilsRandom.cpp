#include "game/GameRuntime.h"
#include "game/extras/Utils.h"

namespace game {

void Utils::setRandomSeed(int seed) { GameContext::current().random.setSeed(seed); }

double Utils::getNextRandom() { return GameContext::current().random.getRandom(); }

int Utils::getCurrentRandomSeed() { return GameContext::current().random.getCurrentSeed(); }

const std::vector<std::string>& Utils::randomColorNames() {
    static const std::vector<std::string> names = {"darkblue", "darkgreen", "lightBlue", "lightGreen", "orange",
                                                   "pink",     "purple",    "red",       "turquoise",  "yellow"};
    return names;
}

std::string Utils::getRandomColor() {
    // Eight, not ten: the last two names only come up on the edge draw of exactly 1.0.
    const auto index = static_cast<size_t>(getNextRandom() * 8);
    return randomColorNames()[index];
}

}  // namespace game
