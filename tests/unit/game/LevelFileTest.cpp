#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/LevelFile.h"
#include "game/extras/Utils.h"
#include "game/scenes/LevelCompleteScene.h"
#include "unit/game/PlayFixture.h"

namespace {

namespace fs = std::filesystem;
using game::LevelFile;

std::string level(const std::string& name, const std::string& seed = "<seed>42</seed>") {
    return "<level><name>" + name + "</name>" + seed +
           "<music>m.mp3</music><timeLimit>60</timeLimit><perfectScore>9000</perfectScore>"
           "<balls><ball><color>red</color><minSpeed>1</minSpeed><maxSpeed>2</maxSpeed><amount>1</amount></ball>"
           "</balls><barriers><barrier><gapSize>100</gapSize></barrier></barriers></level>";
}

std::string file(const std::string& levels) { return "<data><levels>" + levels + "</levels></data>"; }

class LevelFileTest : public PlayFixture {
protected:
    void useLevelFile(const std::string& text) { writeAsset("config/gameConfig.xml", text); }
};

// A text that is not a level file comes back as an error with no levels, never thrown and
// never a partial list.
TEST_F(LevelFileTest, BadTextComesBackAsAnErrorWithNoLevels) {
    struct Case {
        const char* name;
        std::string text;
        size_t levels;
        const char* error;  // the start of its text, "" for none
    };
    const Case cases[] = {
        {"two levels", file(level("1") + level("2")), 2, ""},
        {"no levels", file(""), 0, ""},
        {"empty", "", 0, "level file does not parse: "},
        {"not xml", "this is not a level file", 0, "level file does not parse: "},
        {"second level without seed", file(level("1") + level("2", "")), 0, "level is missing element seed"},
        {"no levels element", "<data></data>", 0, "data is missing element levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useLevelFile(c.text);
        LevelFile read;
        ASSERT_NO_THROW(read = LevelFile::read());
        EXPECT_EQ(read.levels.size(), c.levels);
        if (*c.error) {
            ASSERT_TRUE(read.error.has_value());
            EXPECT_EQ(std::string(read.error->what()).rfind(c.error, 0), 0u) << read.error->what();
        } else {
            EXPECT_FALSE(read.error.has_value());
        }
    }
}

TEST_F(LevelFileTest, AMissingFileThrowsFromTheAssetLookup) {
    writeAsset("images/unrelated.png", "");
    try {
        LevelFile::read();
        ADD_FAILURE() << "read a file that is not there";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Could not load:config/gameConfig.xml");
    }
}

// Nothing is kept between reads: a changed file shows at the next read, as fresh records.
TEST_F(LevelFileTest, EachReadIsFresh) {
    useLevelFile(file(level("1")));
    const LevelFile first = LevelFile::read();
    useLevelFile(file(level("1") + level("2")));
    const LevelFile second = LevelFile::read();
    ASSERT_EQ(first.levels.size(), 1u);
    ASSERT_EQ(second.levels.size(), 2u);
    EXPECT_NE(first.levels[0], second.levels[0]);
    EXPECT_EQ(second.levels[1]->getName(), "2");
}

// The next-level road's reaction to a bad file: it says why in the log and goes to the title
// screen, where the picker's road ends the game (the bad-files flow test).
TEST_F(LevelFileTest, NextLevelAfterABadFileLogsWhyAndGoesToTheTitle) {
    useLevelFile("this is not a level file");
    fs::copy(fs::path(PLUMIX_SOURCE_DIR) / "assets", ownAssetRoot(),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    show(makeLevel(100, {"red", "pink"}, {{"red"}}, {100}, 123, "5"));
    game::Utils::initializeGame();
    startAndRun();
    game->timerBar->timePassed = 40000;
    game->endGame(true);
    auto popup = std::dynamic_pointer_cast<game::LevelCompleteScene>(
        game::SceneManager::getInstance().currentModalScene);
    ASSERT_NE(popup, nullptr);
    game->modalWasDismissed(popup, "");
    EXPECT_EQ(game::SceneManager::getInstance().currentScene->className(), "com.dorvix.tessalund.scenes.TitleScreen");
    EXPECT_TRUE(logged("level file: level file does not parse: "));
    EXPECT_TRUE(logged("no level after level 5"));
}

}  // namespace
