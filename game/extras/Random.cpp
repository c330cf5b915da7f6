#include "game/extras/Random.h"

#include "platform/system/Log.h"

namespace game {

namespace {
constexpr int32_t kMultiplier = 16807;
constexpr int32_t kModulus = 2147483647;
constexpr int32_t kLow30Bits = 0x3FFFFFFF;
}  // namespace

int32_t Random::getCurrentSeed() { return mSeed; }

void Random::setSeed(int32_t seed) { mSeed = seed; }

int32_t Random::int_() { return nextLow30Bits(__LINE__); }

double Random::float_() { return nextLow30Bits(__LINE__) / static_cast<double>(kLow30Bits); }

double Random::getRandom() { return nextLow30Bits(__LINE__) / static_cast<double>(kLow30Bits); }

int32_t Random::step(int32_t state) {
    // The product wraps in 32 bits on purpose: the level seeds were tuned against this
    // exact sequence, not the textbook 64-bit one. Unsigned maths keeps the wrap defined.
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(state) * static_cast<uint32_t>(kMultiplier));
    return product % kModulus;
}

int32_t Random::nextLow30Bits(int line) {
    fw::Log::write("Random", line, "3");
    mSeed = step(mSeed);
    return static_cast<int32_t>(static_cast<uint32_t>(mSeed) & kLow30Bits);
}

}  // namespace game
