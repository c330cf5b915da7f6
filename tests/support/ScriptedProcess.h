#pragma once
#include <string>
#include <vector>

#include "support/GameFixture.h"

// What a test feeds the real program (GameProcess) to play a level through its window.
namespace scripted {

// The level file `xml` with the named levels made one red ball in one zone: the ball can
// start nowhere but at home, so such a level is won on its first frame, with no hand on a
// barrier.
std::string levelsWonAtOnce(std::string xml, const std::vector<std::string>& names);

}  // namespace scripted

// Tests that drive the real program read where its buttons stand off the same screens
// booted here.
class ScriptedProcessTest : public GameFixture {
protected:
    // For each tile (from 0), the presses (as PLUMIX_PRESSES reads them) on Play at 7 s and
    // on the level picker's tile at 10.5 s of game time, where they stand once they have
    // arrived. The level then starts about 2.5 s later. Empty when a screen did not come.
    std::vector<std::string> pressesToTiles(const std::vector<size_t>& tiles);
};
