/*
 * Boots the game here to learn where Play and the level picker's tiles stand, then writes those
 * spots as timed presses that a test feeds the real program; levelsWonAtOnce rewrites a level file
 * so the named levels end on their first frame.
 */
#include "support/ScriptedProcess.h"

#include <cstdio>

#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "support/FlowHelpers.h"

namespace {

// A press on the object's middle at `ms` of game time.
std::string at(int ms, const fw::DisplayObjectPtr& object) {
    // Formats one press as "ms:x,y;". For example, a centre at (130, 55) at 7000 ms gives
    // "7000:130.0,55.0;". Strings like this are joined to make a sequence.
    const fw::Point c = flow::centreOf(object);
    char text[64];
    std::snprintf(text, sizeof text, "%d:%.1f,%.1f;", ms, c.x, c.y);
    return text;
}

}  // namespace

namespace scripted {

std::string levelsWonAtOnce(std::string xml, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Everything from this level's <balls> through its closing </barriers> becomes one ball
        // zone and no barriers. Each later name is looked up in the text already rewritten.
        const size_t level = xml.find("<name>" + name + "</name>");
        const size_t balls = xml.find("<balls>", level);
        const size_t end = xml.find("</barriers>", balls) + std::string("</barriers>").size();
        xml.replace(balls, end - balls,
                    "<balls><ball><color>red</color><minSpeed>1.0</minSpeed><maxSpeed>1.0</maxSpeed>"
                    "<amount>1</amount></ball></balls><barriers></barriers>");
    }
    return xml;
}

}  // namespace scripted

std::vector<std::string> ScriptedProcessTest::pressesToTiles(const std::vector<size_t>& tiles) {
    using flow::current;
    bootGame();
    flow::runUntil(*this, 6000, [] { return current<game::TitleScreen>() != nullptr; });
    // Waits until the title's buttons have finished arriving before reading where Play stands.
    advance(2550);
    auto title = current<game::TitleScreen>();
    if (!title) return {};
    const std::string play = at(7000, title->playButton);
    flow::tap(*this, title->playButton);
    advance(2400);
    auto picker = current<game::LevelPicker>();
    if (!picker) return {};
    std::vector<std::string> presses;
    // Each entry starts with the same Play press, so every string alone leads from the title to
    // one tile.
    for (size_t tile : tiles) presses.push_back(play + at(10500, picker->levelIcons.at(tile)));
    return presses;
}
