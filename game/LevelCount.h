#pragma once

namespace game {

// The last numbered level: levels 1 to kLastLevel store their results, and its win completes the game.
inline constexpr int kLastLevel = 39;

// Stored progress entries, one per picker tile: the win of level n unlocks entry n, so the last level needs one more.
inline constexpr int kProgressEntries = kLastLevel + 1;

}  // namespace game
