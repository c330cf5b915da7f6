/*
 * Tests GameConfig's fixed tuning values, its colour lookup, and loadAllLevels, which turns level
 * XML into level objects or throws LevelFileError. LevelXml keeps each child of a level as raw
 * text, so one case can replace a single element. `file` wraps level text in the data and levels
 * elements, `ball` builds one ball element, and `loadError` reduces a load to its error text. The
 * cases follow how numbers, text, amounts and zone indices are read, and which broken or oversized
 * files are refused with which message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameConfig.h"

using game::GameConfig;
using game::LevelFileError;

namespace {

// A complete level whose parts a test can swap out.
struct LevelXml {
    std::string name = "<name>1</name>";
    std::string seed = "<seed>42</seed>";
    std::string music = "<music>m.mp3</music>";
    std::string timeLimit = "<timeLimit>60</timeLimit>";
    std::string perfectScore = "<perfectScore>9000</perfectScore>";
    // One ball entry asking for two red balls with speeds from 1.5 to 2.5.
    std::string balls =
        "<balls><ball><color>red</color><minSpeed>1.5</minSpeed><maxSpeed>2.5</maxSpeed><amount>2</amount></ball>"
        "</balls>";
    std::string barriers = "<barriers><barrier><gapSize>100</gapSize></barrier></barriers>";

    // Elements are joined in a fixed order. An emptied field drops that element entirely.
    std::string text() const {
        return "<level>" + name + seed + music + timeLimit + perfectScore + balls + barriers + "</level>";
    }
};

// Wraps level text in a root named data and a levels element, the layout the loader looks for.
std::string file(const std::string& levels) { return "<data>\n  <levels>\n" + levels + "\n  </levels>\n</data>\n"; }

// maxSpeed is always 3, so cases vary only the colour, the minimum speed and the amount.
std::string ball(const std::string& color, const std::string& minSpeed, const std::string& amount) {
    return "<ball><color>" + color + "</color><minSpeed>" + minSpeed + "</minSpeed><maxSpeed>3</maxSpeed><amount>" +
           amount + "</amount></ball>";
}

// "(loaded)" separates success from any error message. Exceptions of other types still reach the
// test.
std::string loadError(const std::string& xml) {
    try {
        GameConfig::loadAllLevels(xml);
    } catch (const LevelFileError& error) {
        return error.what();
    }
    return "(loaded)";
}

}  // namespace

TEST(GameConfigTest, TuningValues) {
    // These are exact comparisons, so each constant must equal its literal.
    EXPECT_EQ(GameConfig::scoreAwardOneScalar, 0.3);
    EXPECT_EQ(GameConfig::scoreAwardTwoScalar, 0.7);
    EXPECT_EQ(GameConfig::scoreAwardThreeScalar, 1.0);
    EXPECT_EQ(GameConfig::scoreMax, 10000);
    EXPECT_EQ(GameConfig::sceneTransitionDuration, 2.0);
    EXPECT_EQ(GameConfig::levelPickerDuration, 1.0);
    EXPECT_EQ(GameConfig::titleScreenDuration, 1.0);
    EXPECT_EQ(GameConfig::popupDuration, 1.0);
    EXPECT_EQ(GameConfig::scoreAwardDuration, 7.0);
    EXPECT_EQ(GameConfig::personalBestAwardDuration, 0.7);
    EXPECT_EQ(GameConfig::personalBestAwardSpinDuration, 10.5);
    EXPECT_EQ(GameConfig::howToPlayHandDuration, 2.0);
    EXPECT_EQ(GameConfig::ballFadeInDuration, 1.0);
}

TEST(GameConfigTest, ZoneColoursMatchNamesExactly) {
    // Matching is exact: "lightblue" with a small b, a trailing blank, the empty name and unknown
    // names all give 0.
    const std::pair<const char*, int> cases[] = {
        {"red", 0xBF1E2E},       {"pink", 0xD91A5D},   {"orange", 0xF1592A},    {"purple", 0x7F3E98},
        {"yellow", 0xFCB040},    {"darkblue", 0x1F3984}, {"darkgreen", 0x067B46}, {"lightBlue", 0x00ADEF},
        {"turquoise", 0x12A89D}, {"lightGreen", 0x8EC63F}, {"lightblue", 0},      {"", 0},
        {"red ", 0},             {"black", 0},
    };
    for (const auto& [name, fill] : cases) {
        EXPECT_EQ(GameConfig::getTargetZoneColorForBallColor(name), fill) << name;
    }
}

TEST(GameConfigTest, LoadsLevelsInFileOrder) {
    LevelXml second;
    second.name = "<name>2</name>";
    second.seed = "<seed>-7</seed>";
    second.balls = "<balls>" + ball("pink", "1", "1") + ball("red", "1", "0") + ball("orange", "2", "2") + "</balls>";
    second.barriers = "<barriers><barrier><gapSize>80.5</gapSize></barrier><barrier><gapSize>90</gapSize></barrier>"
                      "</barriers>";
    // The root's name is free; unknown elements and attributes are ignored.
    const auto levels = GameConfig::loadAllLevels("<?xml version=\"1.0\"?><anything a=\"1\"><junk/><levels>" +
                                                  LevelXml().text() + second.text() + "</levels></anything>");
    ASSERT_EQ(levels.size(), 2u);
    auto& first = *levels[0];
    EXPECT_EQ(first.getName(), "1");
    EXPECT_EQ(first.getMusicFile(), "m.mp3");
    EXPECT_EQ(first.getSeed(), 42);
    EXPECT_EQ(first.getTimeLimit(), 60);
    EXPECT_EQ(first.getPerfectScore(), 9000);
    // There is one zone per ball element, in file order.
    EXPECT_EQ(first.getZoneColors(), std::vector<std::string>{"red"});
    // An amount of 2 makes two ball objects that share one zone.
    ASSERT_EQ(first.getNumBalls(), 2);
    EXPECT_EQ(first.getBalls()[1].color, "red");
    EXPECT_EQ(first.getBalls()[1].minSpeed, 1.5);
    EXPECT_EQ(first.getBalls()[1].maxSpeed, 2.5);
    EXPECT_EQ(first.getBalls()[1].targetZoneCol, 0);
    ASSERT_EQ(first.getNumBarriers(), 1);
    EXPECT_EQ(first.getBarriers()[0].gapSize, 100);

    auto& next = *levels[1];
    EXPECT_EQ(next.getName(), "2");
    EXPECT_EQ(next.getSeed(), -7);
    // The empty ball element still adds its zone and counts for the zone index.
    EXPECT_EQ(next.getZoneColors(), (std::vector<std::string>{"pink", "red", "orange"}));
    ASSERT_EQ(next.getNumBalls(), 3);
    // Pink takes zone 0. The red entry with amount 0 adds no ball but holds zone 1, so both orange
    // balls point at zone 2.
    EXPECT_EQ(next.getBalls()[0].targetZoneCol, 0);
    EXPECT_EQ(next.getBalls()[1].color, "orange");
    EXPECT_EQ(next.getBalls()[1].targetZoneCol, 2);
    EXPECT_EQ(next.getBalls()[2].targetZoneCol, 2);
    ASSERT_EQ(next.getNumBarriers(), 2);
    EXPECT_EQ(next.getBarriers()[0].gapSize, 80.5);
}

TEST(GameConfigTest, NumbersAreReadFromTheStartOfTheText) {
    // Each text is read as a leading number, truncated toward zero and clamped to the int range.
    // For example "2.9" gives 2, "1e3" gives 1000, "1e20" gives INT_MAX, and ".5" gives 0.
    const struct {
        const char* text;
        int asInt;
    } cases[] = {
        {"2.9", 2}, {"-2.9", -2}, {"12abc", 12}, {"abc", 0}, {"  7", 7}, {"1e3", 1000},
        {"1e20", INT_MAX}, {"-1e20", INT_MIN}, {"+5", 5}, {".5", 0},
    };
    for (const auto& c : cases) {
        LevelXml level;
        level.seed = std::string("<seed>") + c.text + "</seed>";
        level.timeLimit = std::string("<timeLimit>") + c.text + "</timeLimit>";
        const auto levels = GameConfig::loadAllLevels(file(level.text()));
        EXPECT_EQ(levels[0]->getSeed(), c.asInt) << c.text;
        EXPECT_EQ(levels[0]->getTimeLimit(), c.asInt) << c.text;
    }
}

TEST(GameConfigTest, AmountsAndSpeedsAsWritten) {
    LevelXml level;
    level.balls = "<balls>" + ball("red", "1", "2.9") + ball("pink", "1", "letters") + ball("orange", "fast", "1") +
                  ball("purple", "1", "-3") + "</balls>";
    const auto levels = GameConfig::loadAllLevels(file(level.text()));
    auto& balls = levels[0]->getBalls();
    ASSERT_EQ(balls.size(), 3u);  // 2 red, none pink, 1 orange, none purple
    EXPECT_EQ(balls[1].color, "red");
    EXPECT_EQ(balls[2].color, "orange");
    // An unreadable speed becomes not-a-number, yet the ball is still made.
    EXPECT_TRUE(std::isnan(balls[2].minSpeed));
    // Orange's zone index is 2 because the pink entry, which has no balls, still holds index 1.
    EXPECT_EQ(balls[2].targetZoneCol, 2);
    // Every ball element adds a zone, even the ones with amounts of 0 or less.
    EXPECT_EQ(levels[0]->getZoneColors().size(), 4u);
}

TEST(GameConfigTest, TextIsTakenAsDelivered) {
    LevelXml level;
    level.name = "<name> </name><name>second</name>";  // the first counts, untrimmed
    // CDATA text is taken verbatim, angle brackets included.
    level.music = "<music><![CDATA[a <b>.mp3]]></music>";
    level.balls = "<balls>" + ball("lightBlue", "<!-- unread -->", "0") + "</balls>";
    const auto levels = GameConfig::loadAllLevels(file(level.text()));
    EXPECT_EQ(levels[0]->getName(), " ");
    EXPECT_EQ(levels[0]->getMusicFile(), "a <b>.mp3");
    // With an amount of 0, no ball is made, and the minSpeed element, here holding only a comment,
    // is not checked for data.
    EXPECT_EQ(levels[0]->getNumBalls(), 0);
}

TEST(GameConfigTest, BrokenFilesFailWithTheirReason) {
    // Builds a file from a default level with one change applied.
    const auto with = [](auto change) {
        LevelXml level;
        change(level);
        return file(level.text());
    };
    const struct {
        std::string xml;
        std::string message;
    } cases[] = {
        {with([](LevelXml& l) { l.seed = ""; }), "level is missing element seed"},
        {with([](LevelXml& l) { l.perfectScore = ""; }), "level is missing element perfectScore"},
        {file("<level/>"), "level is missing element name"},
        {file("<level><seed>1</seed></level>"), "level is missing element name"},
        {with([](LevelXml& l) { l.name = "<name></name>"; }), "name does not have data"},
        {with([](LevelXml& l) { l.name = "<name><b>1</b></name>"; }), "name does not have data"},
        {with([](LevelXml& l) { l.name = "<name>1<!-- note --></name>"; }), "name does not only have data"},
        {with([](LevelXml& l) { l.music = "<music/>"; }), "music does not have data"},
        {with([](LevelXml& l) { l.balls = ""; }), "level is missing element balls"},
        {with([](LevelXml& l) { l.barriers = ""; }), "level is missing element barriers"},
        {with([](LevelXml& l) { l.balls = "<balls><ball/></balls>"; }), "ball is missing element color"},
        {with([](LevelXml& l) { l.balls = "<balls><ball><color/></ball></balls>"; }), "color does not have data"},
        {with([](LevelXml& l) { l.balls = "<balls><ball><color>red</color><amount>0</amount></ball></balls>"; }),
         "ball is missing element minSpeed"},
        {with([](LevelXml& l) { l.balls = "<balls>" + ball("red", "", "1") + "</balls>"; }),
         "minSpeed does not have data"},
        {with([](LevelXml& l) { l.balls = "<balls>" + ball("red", "1", "") + "</balls>"; }),
         "amount does not have data"},
        {with([](LevelXml& l) { l.barriers = "<barriers><barrier/></barriers>"; }),
         "barrier is missing element gapSize"},
        {with([](LevelXml& l) { l.balls = "<balls>" + ball("red", "1", "20000") + "</balls>"; }),
         "level has more than 10000 balls"},
        {"<data><level/></data>", "data is missing element levels"},
        {"<data><levels>", "level file does not parse: Start-end tags mismatch at offset 13"},
        {"", "level file does not parse: No document element found at offset 0"},
        {"<!-- only a comment -->", "level file does not parse: No document element found at offset 23"},
    };
    // Missing-element messages name the parent and the child. Parse failures carry the parser's
    // message and offset, and for the comment-only text the offset 23 is its full length.
    for (const auto& c : cases) {
        EXPECT_EQ(loadError(c.xml), c.message) << c.xml;
    }
}

TEST(GameConfigTest, ShippedLevelFileLoadsInNumberOrder) {
    // PLUMIX_SOURCE_DIR is given by the build. The test is skipped when the file is absent.
    const std::filesystem::path path = std::filesystem::path(PLUMIX_SOURCE_DIR) / "assets/config/gameConfig.xml";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "no level file yet";
    }
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    const auto levels = GameConfig::loadAllLevels(text.str());
    ASSERT_FALSE(levels.empty());
    for (size_t k = 0; k < levels.size(); ++k) {
        // The k-th level must be named k + 1, so the file holds levels 1, 2, 3 and so on in order.
        EXPECT_EQ(levels[k]->getName(), std::to_string(k + 1));
    }
}

// Hand-made files that would stall the picker or a level's start are refused with the
// loader's error; the limits themselves still load.
TEST(GameConfigTest, NamesAndBarriersBeyondWhatTheStageShowsAreRefused) {
    // Builds a barriers element holding `count` identical barriers with gap 100.
    const auto barriers = [](int count) {
        std::string text = "<barriers>";
        for (int i = 0; i < count; ++i) text += "<barrier><gapSize>100</gapSize></barrier>";
        return text + "</barriers>";
    };
    const struct {
        std::string name;
        std::string barriers;
        std::string message;
    } cases[] = {
        {std::string(100, '7'), barriers(50), "(loaded)"},
        {std::string(101, '7'), barriers(1), "level name is longer than 100 characters"},
        {std::string(200000, 'x'), barriers(1), "level name is longer than 100 characters"},
        {"1", barriers(51), "level has more than 50 barriers"},
    };
    for (const auto& c : cases) {
        LevelXml level;
        level.name = "<name>" + c.name + "</name>";
        level.barriers = c.barriers;
        // Exactly 100 characters and 50 barriers load, while 101 characters or 51 barriers are
        // refused.
        EXPECT_EQ(loadError(file(level.text())), c.message) << c.name.size() << " characters";
    }
}

// A number too large for a double reads as one that does not read: not-a-number for a
// Float field, 0 for an Int field.
TEST(GameConfigTest, NumbersThatAreNotFiniteReadAsUnreadable) {
    for (const char* text : {"1e999", "-1e999", "NaN", "inf", "letters"}) {
        LevelXml level;
        level.seed = std::string("<seed>") + text + "</seed>";
        level.timeLimit = std::string("<timeLimit>") + text + "</timeLimit>";
        level.balls = "<balls><ball><color>red</color><minSpeed>" + std::string(text) + "</minSpeed><maxSpeed>" +
                      text + "</maxSpeed><amount>1</amount></ball></balls>";
        level.barriers = std::string("<barriers><barrier><gapSize>") + text + "</gapSize></barrier></barriers>";
        const auto levels = GameConfig::loadAllLevels(file(level.text()));
        // For each text, the int fields read 0 and the float fields read not-a-number.
        EXPECT_EQ(levels[0]->getSeed(), 0) << text;
        EXPECT_EQ(levels[0]->getTimeLimit(), 0) << text;
        EXPECT_TRUE(std::isnan(levels[0]->getBalls()[0].minSpeed)) << text;
        EXPECT_TRUE(std::isnan(levels[0]->getBalls()[0].maxSpeed)) << text;
        EXPECT_TRUE(std::isnan(levels[0]->getBarriers()[0].gapSize)) << text;
    }
}
