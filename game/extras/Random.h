#pragma once
#include <cstdint>

namespace game {

// The game's seeded generator. Levels replay identically because every random choice
// comes from one instance of it (the runtime's, behind Utils::getNextRandom) after a known seed.
class Random {
public:
    constexpr explicit Random(int32_t seed) : mSeed(seed) {}
    virtual ~Random() = default;

    virtual int32_t getCurrentSeed();
    virtual void setSeed(int32_t seed);
    // Next state's low 30 bits. (The trailing underscore only dodges the C++ keyword.)
    virtual int32_t int_();
    // Next state's low 30 bits over 2^30 - 1: a draw in [0.0, 1.0], both ends included.
    virtual double float_();
    // The draw the rest of the game uses; same as float_().
    virtual double getRandom();

    // One step of the generator from `state`, exposed so tests can walk the sequence.
    static int32_t step(int32_t state);

private:
    int32_t nextLow30Bits(int line);

    int32_t mSeed;
};

}  // namespace game
