// The real program, closed while the level-complete pop-up shows: the win is kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/net/SerializedText.h"
#include "platform/net/Value.h"
#include "support/FlowHelpers.h"
#include "support/GameFixture.h"
#include "support/GameProcess.h"
#include "support/ReplaceCounter.h"

namespace {

namespace fs = std::filesystem;
using flow::current;

const std::string kSave = "sharedobjects/tessalundProgress.sol";

// The shipped level file with level "2" made one ball in one zone: it can start nowhere
// but at home, so the level is won on its first frame, with no hand on a barrier.
std::string levelFileWithAWonSecondLevel(const GameProcess& game) {
    std::string xml = game.read("config/gameConfig.xml");
    const size_t level = xml.find("<name>2</name>");
    const size_t balls = xml.find("<balls>", level);
    const size_t end = xml.find("</barriers>", balls) + std::string("</barriers>").size();
    xml.replace(balls, end - balls,
                "<balls><ball><color>red</color><minSpeed>1.0</minSpeed><maxSpeed>1.0</maxSpeed>"
                "<amount>1</amount></ball></balls><barriers></barriers>");
    return xml;
}

// A press on the object's middle at `ms` of game time, as PLUMIX_PRESSES reads it.
std::string at(int ms, const fw::DisplayObjectPtr& object) {
    const fw::Point c = flow::centreOf(object);
    char text[64];
    std::snprintf(text, sizeof text, "%d:%.1f,%.1f;", ms, c.x, c.y);
    return text;
}

class ClosedWindowTest : public GameFixture {
protected:
    // Where the play button and the second level's tile stand once they have arrived,
    // read off the real screens in this process.
    std::string pressesToTheSecondLevel() {
        bootGame();
        flow::runUntil(*this, 6000, [] { return current<game::TitleScreen>() != nullptr; });
        advance(2550);
        auto title = current<game::TitleScreen>();
        EXPECT_NE(title, nullptr);
        if (!title) return "";
        const std::string play = at(7000, title->playButton);
        flow::tap(*this, title->playButton);
        advance(2400);
        auto picker = current<game::LevelPicker>();
        EXPECT_NE(picker, nullptr);
        return picker ? play + at(10500, picker->levelIcons.at(1)) : "";
    }
};

TEST_F(ClosedWindowTest, AWinKeepsItsResultWhenTheWindowClosesOnTheLevelCompletePopUp) {
    const std::string presses = pressesToTheSecondLevel();
    ASSERT_FALSE(presses.empty());

    GameProcess game;
    game.write("config/gameConfig.xml", levelFileWithAWonSecondLevel(game));
    auto before = flow::freshProgress();
    before[1].locked = false;
    game.write(kSave, flow::progressText(before));
    ReplaceCounter replaces(game.progressFile());
    // The level starts about 2.5 s after its tile and is won at once; its pop-up waits for
    // an answer that never comes, and the window closes 20 s later.
    const GameProcess::Result result = game.run(33000, presses);
    ASSERT_FALSE(result.timedOut) << result.output;
    ASSERT_EQ(result.status, 0) << result.output;

    const fw::Value stored = fw::SerializedText::read(game.read(kSave));
    const fw::Value* entries = stored.get("levelStats");
    ASSERT_TRUE(entries && entries->isList());
    const fw::Value& second = entries->asList().at(1);
    const int score = second.get("score")->asInt();
    const int stars = second.get("achievementLevel")->asInt();
    EXPECT_GT(score, 9000);
    EXPECT_EQ(stars, 3);
    auto after = before;
    after[1] = {stars, false, score};
    after[2].locked = false;
    EXPECT_EQ(game.read(kSave), flow::progressText(after));
    EXPECT_EQ(replaces.count(), 1);
}

}  // namespace
