#pragma once
#include <cstdint>

// The seed whose next step lands exactly on `state` (0 <= state < 2^31 - 1), so a test
// can ask the generator for a chosen draw. Inverts the 32-bit multiplication by 16807.
inline int32_t seedGivingState(int32_t state) {
    uint32_t inverse = 16807;  // Newton's iteration doubles the correct low bits each round
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - 16807u * inverse;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(state) * inverse);
}

// The seed whose next draw is about `draw` (0.0 to 1.0).
inline int32_t seedGivingDraw(double draw) {
    return seedGivingState(static_cast<int32_t>(draw * 1073741823.0 + 0.5));
}
