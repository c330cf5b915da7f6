#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "support/FailingWrites.h"
#include "support/StderrPipe.h"
#include "game/GameRuntime.h"
#include "game/extras/Utils.h"
#include "unit/game/extras/LogCapture.h"
#include "unit/platform/net/TempFolder.h"

using game::Utils;

namespace {

const std::string kEntry0 = "oy16:achievementLevelzy8:isLockedfy5:scorezg";
const std::string kLockedEntry = "oR1zR2tR3zg";

std::string lockedEntries(int count) {
    std::string entries;
    for (int i = 0; i < count; ++i) {
        entries += kLockedEntry;
    }
    return entries;
}

const std::string kFirstFile = "o" "y10:levelStats" "a" + kEntry0 + lockedEntries(39) + "h" "g";

class UtilsProgressTest : public ::testing::Test {
protected:
    std::string progressFile() const { return folder.file("tessalundProgress.sol"); }
    std::string stored() const { return TempFolder::read(progressFile()); }
    void store(const std::string& text) {
        std::filesystem::create_directories(folder.path);
        TempFolder::write(progressFile(), text);
    }
    // Text after the value is ignored on reading and gone after any write, so it shows
    // whether an operation wrote the file.
    void storeMarked(const std::string& text) { store(text + "MARK"); }
    bool wasWritten() const { return stored().find("MARK") == std::string::npos; }

    game::GameRuntime runtime;  // keeps the folder setting
    SharedObjectFolder folder;
};

}  // namespace

TEST_F(UtilsProgressTest, FirstStartWritesTheFortyEntries) {
    ASSERT_EQ(kFirstFile.size(), 491u);
    Utils::initializeGame();
    EXPECT_EQ(stored(), kFirstFile);
    EXPECT_FALSE(Utils::isLevelLocked(0));
    for (int level = 1; level < 40; ++level) {
        EXPECT_TRUE(Utils::isLevelLocked(level)) << level;
    }
    for (int level = 0; level < 40; ++level) {
        EXPECT_EQ(Utils::getScoreForLevel(level), 0);
        EXPECT_EQ(Utils::getAchievementForLevel(level), 0);
    }
}

TEST_F(UtilsProgressTest, SecondStartWritesNothing) {
    storeMarked(kFirstFile);
    Utils::initializeGame();
    EXPECT_FALSE(wasWritten());
}

TEST_F(UtilsProgressTest, WonFirstLevelIsStoredExactly) {
    Utils::initializeGame();
    Utils::unlockLevel(1);
    Utils::setScoreForLevel(0, 950);
    Utils::setAchievementForLevel(0, 2);
    EXPECT_EQ(stored(), "o" "y10:levelStats" "a"
                        "oy16:achievementLeveli2y8:isLockedfy5:scorei950g"
                        "oR1zR2fR3zg" + lockedEntries(38) + "h" "g");
    EXPECT_FALSE(Utils::isLevelLocked(1));
    EXPECT_EQ(Utils::getScoreForLevel(0), 950);
    EXPECT_EQ(Utils::getAchievementForLevel(0), 2);
}

TEST_F(UtilsProgressTest, SettersWriteOnlyWhenTheValueRises) {
    Utils::initializeGame();
    Utils::setScoreForLevel(0, 950);
    Utils::setAchievementForLevel(0, 2);
    const std::string won = stored();
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"same score", [] { Utils::setScoreForLevel(0, 950); }},
        {"lower score", [] { Utils::setScoreForLevel(0, 900); }},
        {"same stars", [] { Utils::setAchievementForLevel(0, 2); }},
        {"fewer stars", [] { Utils::setAchievementForLevel(0, 1); }},
        {"zero stars on zero", [] { Utils::setAchievementForLevel(5, 0); }},
        {"negative score on zero", [] { Utils::setScoreForLevel(5, -3); }},
    };
    for (const auto& c : cases) {
        storeMarked(won);
        c.call();
        EXPECT_FALSE(wasWritten()) << c.what;
    }
    EXPECT_EQ(Utils::getScoreForLevel(0), 950);
    EXPECT_EQ(Utils::getAchievementForLevel(0), 2);
}

TEST_F(UtilsProgressTest, UnlockWritesEvenWhenAlreadyUnlocked) {
    storeMarked(kFirstFile);
    Utils::unlockLevel(0);
    EXPECT_TRUE(wasWritten());
    EXPECT_EQ(stored(), kFirstFile);
}

TEST_F(UtilsProgressTest, HandEditedNumbersReadAsIntegers) {
    store("oy10:levelStatsa"
          "oy16:achievementLevely1:3y8:isLockedzy5:scored12.5g"
          "oR1d2.9R3i1R4y3:120g"  // texts so far: levelStats, achievementLevel, 3, isLocked, score
          "oR1tR3y1:1R4y2:x7g"
          "hg");
    const struct {
        int level;
        bool locked;
        int score;
        int stars;
    } cases[] = {
        {0, false, 12, 3},
        {1, true, 120, 2},
        {2, true, 0, 0},  // texts without leading digits ("x7", "true") read as 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::isLevelLocked(c.level), c.locked) << c.level;
        EXPECT_EQ(Utils::getScoreForLevel(c.level), c.score) << c.level;
        EXPECT_EQ(Utils::getAchievementForLevel(c.level), c.stars) << c.level;
    }
    // A raise over a decimal stores a plain Int.
    Utils::setScoreForLevel(0, 13);
    EXPECT_EQ(Utils::getScoreForLevel(0), 13);
    EXPECT_NE(stored().find("y5:scorei13g"), std::string::npos) << stored();
}

TEST_F(UtilsProgressTest, OtherFieldsSurviveInByteOrder) {
    store("oy4:namey3:Boby4:Zonei7g");
    Utils::initializeGame();
    // "Zone" < "levelStats" < "name" byte by byte (upper case sorts first).
    std::string entries;
    for (int i = 0; i < 39; ++i) {
        entries += "oR2zR3tR4zg";  // "Zone" took text number 0, so the field names moved up
    }
    EXPECT_EQ(stored(), "oy4:Zonei7y10:levelStatsa" + kEntry0 + entries + "hy4:namey3:Bobg");
    Utils::unlockLevel(1);
    const std::string text = stored();
    EXPECT_EQ(text.substr(0, 9), "oy4:Zonei");
    EXPECT_EQ(text.substr(text.size() - 15), "hy4:namey3:Bobg");
}

TEST_F(UtilsProgressTest, MissingEntriesReadNeutralAndAreNeverWritten) {
    // A stored list shorter than forty, with an absent entry and a non-record entry.
    const std::string shortList = "oy10:levelStatsa" + kEntry0 + "ni5hg";
    for (int level : {-1, 1, 2, 3, 40, 1000}) {
        storeMarked(shortList);
        EXPECT_FALSE(Utils::isLevelLocked(level)) << level;
        EXPECT_EQ(Utils::getScoreForLevel(level), 0) << level;
        EXPECT_EQ(Utils::getAchievementForLevel(level), 0) << level;
        Utils::unlockLevel(level);
        Utils::setScoreForLevel(level, 100);
        Utils::setAchievementForLevel(level, 3);
        EXPECT_FALSE(wasWritten()) << level;
    }
}

TEST_F(UtilsProgressTest, WithoutAListNothingIsCreatedByTheSetters) {
    Utils::unlockLevel(1);
    Utils::setScoreForLevel(0, 950);
    Utils::setAchievementForLevel(0, 2);
    EXPECT_FALSE(std::filesystem::exists(progressFile()));
    EXPECT_FALSE(Utils::isLevelLocked(0));
    EXPECT_EQ(Utils::getScoreForLevel(0), 0);
}

TEST_F(UtilsProgressTest, DamagedProgressStartsOverAndKeepsTheOldBytes) {
    store("oy10:levelStatsa%%%");
    Utils::initializeGame();
    EXPECT_EQ(stored(), kFirstFile);
    EXPECT_EQ(TempFolder::read(folder.file("tessalundProgress.sol.damaged")), "oy10:levelStatsa%%%");
}

// A won level's unlock, score and stars reach the file together, with the bytes the three
// separate calls give; the raise rules hold for each part.
TEST_F(UtilsProgressTest, LevelResultIsStoredInOneWriteWithTheSameBytes) {
    Utils::initializeGame();
    Utils::unlockLevel(1);
    Utils::setScoreForLevel(0, 950);
    Utils::setAchievementForLevel(0, 2);
    const std::string separately = stored();

    std::filesystem::remove(progressFile());
    Utils::initializeGame();
    Utils::storeLevelResult(0, 950, 2);
    EXPECT_EQ(stored(), separately);

    storeMarked(separately);
    Utils::storeLevelResult(0, 900, 1);  // lower: the unlock still writes, the best stays
    EXPECT_TRUE(wasWritten());
    EXPECT_EQ(stored(), separately);

    Utils::storeLevelResult(38, 500, 3);  // the last stored result unlocks entry 39
    EXPECT_FALSE(Utils::isLevelLocked(39));
    EXPECT_EQ(Utils::getScoreForLevel(38), 500);
    EXPECT_EQ(Utils::getAchievementForLevel(38), 3);
}

// With writes failing during play (a full disk), a save is reported and the game goes on:
// the progress stays in memory and the next save that works writes all of it.
TEST_F(UtilsProgressTest, FailedSaveDuringPlayIsReportedAndWrittenWithTheNextSave) {
    Utils::initializeGame();
    const std::string fresh = stored();
    LogCapture log;
    StderrPipe stderrLines;
    {
        const FailingWrites full;
        EXPECT_NO_THROW(Utils::storeLevelResult(0, 950, 2));
    }
    const std::string errors = stderrLines.text();
    EXPECT_EQ(stored(), fresh);
    const std::string line = "Could not save the progress: Could not write:" + progressFile() + ".tmp";
    EXPECT_EQ(errors.rfind(line, 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(line), std::string::npos) << log.lines[0];
    // Play goes on with what was won.
    EXPECT_FALSE(Utils::isLevelLocked(1));
    EXPECT_EQ(Utils::getScoreForLevel(0), 950);

    Utils::storeLevelResult(1, 800, 1);
    EXPECT_EQ(stored(), "o" "y10:levelStats" "a"
                        "oy16:achievementLeveli2y8:isLockedfy5:scorei950g"
                        "oR1i1R2fR3i800g"
                        "oR1zR2fR3zg" + lockedEntries(37) + "h" "g");
}

// At the start a progress file that cannot be written is still the end of the game.
TEST_F(UtilsProgressTest, FailedFirstSaveStillEndsTheStart) {
    std::filesystem::create_directories(folder.path);
    const FailingWrites full;
    EXPECT_THROW(Utils::initializeGame(), std::runtime_error);
}
