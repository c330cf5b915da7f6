// What a player gets from broken files on disk: the game starts, or it ends at once with
// one clear "Error : ..." line and a failure status; it never crashes or hangs, and a save
// it cannot read is kept aside, never written over. Progress and start-up cases run the
// real program as a child process (headless); level-file and font cases need presses in
// the menus and run in-process on a copy of the assets.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/display/Lib.h"
#include "support/GameFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

const std::string kSave = "sharedobjects/tessalundProgress.sol";

// The store as the first start writes it, and as it reads after level 1 was won.
std::string freshSave() {
    std::string s = "oy10:levelStatsaoy16:achievementLevelzy8:isLockedfy5:scorezg";
    for (int k = 1; k < 40; ++k) s += "oR1zR2tR3zg";
    return s + "hg";
}
std::string playedSave() {
    std::string s = "oy10:levelStatsaoy16:achievementLeveli2y8:isLockedfy5:scorei950goR1zR2fR3zg";
    for (int k = 2; k < 40; ++k) s += "oR1zR2tR3zg";
    return s + "hg";
}
// A small file whose repeated references to one long text would take gigabytes to read.
std::string referenceBomb() {
    const std::string text(64 * 1024, 'a');
    std::string s = "oy1:xay" + std::to_string(text.size()) + ":" + text;
    for (int i = 0; i < 40000; ++i) s += "R1";
    return s + "hg";
}

// Writes to the "sharedobjects" folder fail: it is read-only, and the game runs as a user
// whom that stops (not root).
void refuseWrites(GameProcess& game) {
    game.runWithoutPrivileges();
    fs::create_directories(game.path("sharedobjects"));
    fs::permissions(game.path("sharedobjects"), fs::perms(0555));
}

struct ProcessCase {
    const char* name;
    std::function<void(GameProcess&)> breakFiles;
    int status;                  // 0: the game ran its time out
    const char* error;           // the start of the "Error : " line, "" for none
    std::function<void(const GameProcess&)> check;  // what is on disk afterwards
};

void PrintTo(const ProcessCase& c, std::ostream* out) { *out << c.name; }

void expectFresh(const GameProcess& g) { EXPECT_EQ(g.read(kSave), freshSave()); }

std::vector<ProcessCase> processCases() {
    const std::string garbage = "this is not a save";
    std::string binary;
    for (int i = 0; i < 1024; ++i) binary += static_cast<char>(i * 37 % 256);
    const std::string truncated = playedSave().substr(0, 200);
    const std::string bigText(4 << 20, 'b');
    const std::string played = playedSave();
    const std::string bigSave =
        played.substr(0, played.size() - 1) + "y5:extray" + std::to_string(bigText.size()) + ":" + bigText + "g";
    auto keptAside = [](std::string bytes, std::string as) {
        return [bytes, as](const GameProcess& g) {
            EXPECT_EQ(g.read(as), bytes);
            expectFresh(g);
        };
    };
    return {
        {"NoFolder", [](auto&) {}, 0, "", expectFresh},
        {"EmptyFile", [](auto& g) { g.write(kSave, ""); }, 0, "",
         [](auto& g) {
             expectFresh(g);
             EXPECT_FALSE(g.exists(kSave + ".damaged"));
         }},
        {"NotASave", [=](auto& g) { g.write(kSave, garbage); }, 0, "", keptAside(garbage, kSave + ".damaged")},
        {"BinaryBytes", [=](auto& g) { g.write(kSave, binary); }, 0, "", keptAside(binary, kSave + ".damaged")},
        {"CutShort", [=](auto& g) { g.write(kSave, truncated); }, 0, "", keptAside(truncated, kSave + ".damaged")},
        {"HugeJunk", [](auto& g) { g.write(kSave, std::string(20 << 20, 'a')); }, 0, "",
         [](auto& g) {
             EXPECT_EQ(fs::file_size(g.path(kSave + ".damaged")), size_t{20} << 20);
             expectFresh(g);
         }},
        {"ReferencesToALongText", [](auto& g) { g.write(kSave, referenceBomb()); }, 0, "",
         keptAside(referenceBomb(), kSave + ".damaged")},
        {"ReadableButOddShape", [](auto& g) { g.write(kSave, "oy10:levelStatsi5y4:namey3:Anng"); }, 0, "",
         [](auto& g) { EXPECT_EQ(g.read(kSave), "oy10:levelStatsi5y4:namey3:Anng"); }},
        {"LargeButSound", [=](auto& g) { g.write(kSave, bigSave); }, 0, "",
         [=](auto& g) { EXPECT_TRUE(g.read(kSave) == bigSave) << "a readable save was changed"; }},
        {"EarlierDamageStays",
         [=](auto& g) {
             g.write(kSave + ".damaged", "older damage");
             g.write(kSave, garbage);
         },
         0, "",
         [=](auto& g) {
             EXPECT_EQ(g.read(kSave + ".damaged"), "older damage");
             EXPECT_EQ(g.read(kSave + ".damaged.2"), garbage);
             expectFresh(g);
         }},
        {"FolderIsAFile", [](auto& g) { g.write("sharedobjects", "x"); }, 1, "Error : Could not create directory:",
         [](auto& g) { EXPECT_EQ(g.read("sharedobjects"), "x"); }},
        {"ReadOnlyFolder", refuseWrites, 1, "Error : Could not write:",
         [](auto& g) { EXPECT_FALSE(g.exists(kSave)); }},
        {"ReadOnlyFolderWithASave",
         [](auto& g) {
             g.write(kSave, playedSave());
             refuseWrites(g);
         },
         0, "", [](auto& g) { EXPECT_EQ(g.read(kSave), playedSave()); }},
        {"ReadOnlyFolderWithADamagedSave",
         [=](auto& g) {
             g.write(kSave, garbage);
             refuseWrites(g);
         },
         1, "Error : Could not write:",
         [=](auto& g) {
             // Moved aside where the folder let it be moved, left in place where not.
             EXPECT_TRUE(g.read(kSave) == garbage || g.read(kSave + ".damaged") == garbage);
         }},
        {"MissingFirstPicture", [](auto& g) { g.remove("images/splash.png"); }, 1,
         "Error : Could not load:images/splash.png", {}},
        {"DamagedTitlePicture", [](auto& g) { g.write("images/Logo.png", "\x89PNG but not really"); }, 1,
         "Error : Could not load:images/Logo.png", {}},
        // Saves that cannot be read are the player's: never written over, never waited on.
        {"SaveIsAFifo",
         [](auto& g) {
             fs::create_directories(g.path("sharedobjects"));
             ASSERT_EQ(mkfifo(g.path(kSave).c_str(), 0644), 0);
         },
         1,
         "Error : Could not read:",
         [](auto& g) { EXPECT_EQ(fs::symlink_status(g.path(kSave)).type(), fs::file_type::fifo); }},
        {"SaveLinksToAnEndlessDevice",
         [](auto& g) {
             fs::create_directories(g.path("sharedobjects"));
             fs::create_symlink("/dev/zero", g.path(kSave));
         },
         1,
         "Error : Could not read:", [](auto& g) { EXPECT_EQ(fs::read_symlink(g.path(kSave)), "/dev/zero"); }},
        {"SaveIsAFolder", [](auto& g) { fs::create_directories(g.path(kSave)); }, 1, "Error : Could not read:",
         [](auto& g) { EXPECT_TRUE(fs::is_directory(g.path(kSave))); }},
        // A linked save is written through: the file it points to is updated, the link stays.
        {"LinkedEmptySave",
         [](auto& g) {
             g.write("elsewhere/progress.sol", "");
             fs::create_directories(g.path("sharedobjects"));
             fs::create_symlink("../elsewhere/progress.sol", g.path(kSave));
         },
         0, "",
         [](auto& g) {
             EXPECT_EQ(fs::read_symlink(g.path(kSave)), "../elsewhere/progress.sol");
             EXPECT_EQ(g.read("elsewhere/progress.sol"), freshSave());
         }},
        {"MissingMusic", [](auto& g) { g.remove("sounds/music.mp3"); }, 1, "Error : Could not load:sounds/music.mp3",
         [](auto& g) { EXPECT_FALSE(g.exists(kSave)); }},
        {"MissingFonts", [](auto& g) { g.remove("fonts"); }, 0, "", expectFresh},
    };
}

class BadFilesProcessTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(BadFilesProcessTest, StartsOrEndsWithAClearError) {
    const ProcessCase& c = GetParam();
    GameProcess game;
    c.breakFiles(game);
    const GameProcess::Result result = game.run();
    ASSERT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.status, c.status) << result.output;
    if (*c.error) {
        EXPECT_EQ(result.errorLine().rfind(c.error, 0), 0u) << result.output;
        // One line, and nothing after it: the program stops there.
        EXPECT_EQ(result.output.find("Error : ", result.output.find("Error : ") + 1), std::string::npos);
    } else {
        EXPECT_EQ(result.errorLine(), "") << result.output;
    }
    if (c.check) c.check(game);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFilesProcessTest, ::testing::ValuesIn(processCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A save the program may not read (as a user whom its permissions stop) ends the start
// with the reason, and the save is left as it was instead of being started over.
TEST(BadFilesProcess, SaveThatMayNotBeReadEndsTheStartUntouched) {
    GameProcess game;
    game.write(kSave, playedSave());
    game.runWithoutPrivileges();
    fs::permissions(game.path(kSave), fs::perms::none);
    const GameProcess::Result result = game.run();
    ASSERT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_EQ(result.errorLine(), "Error : Could not read:" + fs::canonical(game.dir()).string() + "/" + kSave +
                                      " (Permission denied)")
        << result.output;
    fs::permissions(game.path(kSave), fs::perms(0644));
    EXPECT_EQ(game.read(kSave), playedSave());
    EXPECT_FALSE(game.exists(kSave + ".damaged"));
}

// --- the level file, pictures, sounds and fonts of the menus -------------------------------

std::string shippedLevelFile() {
    std::ifstream in(PLUMIX_SOURCE_DIR "/assets/config/gameConfig.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level file with the content of its first <element> replaced (or, with `whole`, the
// element itself): the rest stays as shipped, whatever values the shipped file holds.
std::string withFirst(std::string text, const std::string& element, const std::string& content, bool whole = false) {
    const size_t open = text.find("<" + element + ">");
    const size_t close = text.find("</" + element + ">", open);
    if (open == std::string::npos || close == std::string::npos) return text;
    const size_t from = whole ? open : open + element.size() + 2;
    const size_t to = whole ? close + element.size() + 3 : close;
    return text.replace(from, to - from, content);
}

// The level file with `count` levels: the shipped ones over and over, numbered 1, 2, ...
std::string levelFileWith(int count) {
    const std::string good = shippedLevelFile();
    const size_t first = good.find("<level>");
    const size_t end = good.rfind("</level>") + std::string("</level>").size();
    std::vector<std::string> blocks;
    for (size_t at = first; at < end;) {
        const size_t close = good.find("</level>", at) + std::string("</level>").size();
        blocks.push_back(good.substr(at, close - at));
        at = good.find("<level>", close);
        if (at == std::string::npos) break;
    }
    std::string levels;
    for (int k = 0; k < count; ++k) {
        const std::string& block = blocks[static_cast<size_t>(k) % blocks.size()];
        const size_t name = block.find("<name>") + 6;
        levels += block.substr(0, name) + std::to_string(k + 1) + block.substr(block.find("</name>"));
    }
    return good.substr(0, first) + levels + good.substr(end);
}

class BadFilesInGameTest : public GameFixture {
protected:
    // The game's assets, copied so that one of them can be broken.
    std::string copyAssets() {
        const std::string root = tempDir() + "/assets";
        if (!fs::exists(root)) fs::copy(PLUMIX_SOURCE_DIR "/assets", root, fs::copy_options::recursive);
        fw::Lib::setAssetRoot(root);
        return root;
    }
    void writeLevelFile(const std::string& text) {
        std::ofstream(copyAssets() + "/config/gameConfig.xml", std::ios::binary) << text;
    }
    static game::SceneManager& scenes() { return game::SceneManager::getInstance(); }
    template <class T>
    std::shared_ptr<T> current() {
        return std::dynamic_pointer_cast<T>(scenes().currentScene);
    }
    void pressOn(const fw::DisplayObjectPtr& object) {
        const fw::Rectangle r = object->getBounds(nullptr);
        press(r.x + r.width / 2, r.y + r.height / 2);
        release(r.x + r.width / 2, r.y + r.height / 2);
    }
    // From the start to the picker. An error that escapes is what the program's entry
    // prints after "Error : "; its text is returned ("" when the picker opened).
    std::string openPicker() {
        try {
            bootGame();
            advance(3000 + 4500);
            pressOn(current<game::TitleScreen>()->playButton);
            advance(2600);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // Starts a tile's level (closing the tutorial of "1"), lets it run, then quits through
    // the prompt, back to the title screen.
    void playAndQuit(size_t tile, int ms) {
        pressOn(current<game::LevelPicker>()->levelIcons.at(tile));
        auto level = current<game::Game>();
        ASSERT_NE(level, nullptr);
        advance(2100);
        if (auto tutorial = std::dynamic_pointer_cast<game::HowToPlayScene>(scenes().currentModalScene)) {
            pressOn(tutorial->buttonGraphic);
            advance(2100);
        }
        advance(ms);
        EXPECT_FALSE(scenes().isDisplayingModalDialog());
        pressOn(level->homeButton);
        advance(1600);
        auto prompt = std::dynamic_pointer_cast<game::AreYouSurePrompt>(scenes().currentModalScene);
        ASSERT_NE(prompt, nullptr);
        pressOn(prompt->buttonGraphicYes);
        advance(4100);
        EXPECT_NE(current<game::TitleScreen>(), nullptr);
    }
};

struct MenuCase {
    const char* name;
    std::function<void(const std::string& root)> breakCopy;
    const char* reason;  // the start of the escaping error's text
};

std::vector<MenuCase> menuCases() {
    auto levelFile = [](std::string text) {
        return [text](const std::string& root) { std::ofstream(root + "/config/gameConfig.xml") << text; };
    };
    const std::string good = shippedLevelFile();
    return {
        {"LevelWithoutSeed", levelFile(withFirst(good, "seed", "", true)), "level is missing element seed"},
        {"NoLevelsElement", levelFile(withFirst(good, "levels", "", true)),
         "data is missing element levels"},
        {"EmptyName", levelFile(withFirst(good, "name", "")), "name does not have data"},
        {"NotXml", levelFile("this is not a level file"), "level file does not parse: "},
        {"EmptyLevelFile", levelFile(""), "level file does not parse: "},
        {"CutShortLevelFile", levelFile(good.substr(0, good.size() / 2)), "level file does not parse: "},
        {"MissingLevelFile", [](const std::string& root) { fs::remove(root + "/config/gameConfig.xml"); },
         "Could not load:config/gameConfig.xml"},
        {"MissingTilePicture", [](const std::string& root) { fs::remove(root + "/images/levelBox_locked.png"); },
         "Could not load:images/levelBox_locked.png"},
        {"MissingClickSound", [](const std::string& root) { fs::remove(root + "/sounds/buttonPress2.wav"); },
         "Could not load:sounds/buttonPress2.wav"},
    };
}

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class BrokenMenuFileTest : public BadFilesInGameTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(BrokenMenuFileTest, OpeningThePickerEndsTheGameWithTheReason) {
    GetParam().breakCopy(copyAssets());
    const std::string error = openPicker();
    EXPECT_EQ(error.rfind(GetParam().reason, 0), 0u) << "got: " << error;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenMenuFileTest, ::testing::ValuesIn(menuCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// No level in the file: the picker offers the random level alone, and it plays.
TEST_F(BadFilesInGameTest, NoLevelsLeavesTheRandomLevel) {
    writeLevelFile("<data><levels></levels></data>");
    ASSERT_EQ(openPicker(), "");
    auto picker = current<game::LevelPicker>();
    ASSERT_EQ(picker->levelIcons.size(), 1u);
    EXPECT_EQ(picker->levelIcons[0]->getAbstractLevel()->getName(), "Random");
    playAndQuit(0, 3000);
}

// 200 levels: tiles for the 40 that have progress entries, and the random one.
TEST_F(BadFilesInGameTest, TwoHundredLevelsShowTheFirstForty) {
    writeLevelFile(levelFileWith(200));
    ASSERT_EQ(openPicker(), "");
    auto picker = current<game::LevelPicker>();
    ASSERT_EQ(picker->levelIcons.size(), 41u);
    EXPECT_EQ(picker->levelIcons[39]->getAbstractLevel()->getName(), "40");
    EXPECT_EQ(picker->levelIcons[40]->getAbstractLevel()->getName(), "Random");
    playAndQuit(0, 3000);
}

// Numbers that do not read: a level of unknown seed, balls of unknown speed and a gap of
// no size loads as written and plays without failing or stalling, until quit.
TEST_F(BadFilesInGameTest, NumbersThatDoNotReadStillPlay) {
    std::string text = shippedLevelFile();
    text = withFirst(text, "seed", "eight");
    text = withFirst(text, "minSpeed", "fast");
    text = withFirst(text, "maxSpeed", "-");
    text = withFirst(text, "gapSize", "wide");
    writeLevelFile(text);
    ASSERT_EQ(openPicker(), "");
    playAndQuit(0, 20000);
}

// A time limit that does not read makes the level untimed, like the title's demo: it runs
// on without an end and, as designed, without the footer's buttons.
TEST_F(BadFilesInGameTest, TimeLimitThatDoesNotReadGivesAnUntimedLevel) {
    writeLevelFile(withFirst(shippedLevelFile(), "timeLimit", "soon"));
    ASSERT_EQ(openPicker(), "");
    pressOn(current<game::LevelPicker>()->levelIcons.at(0));
    advance(2100);
    pressOn(std::dynamic_pointer_cast<game::HowToPlayScene>(scenes().currentModalScene)->buttonGraphic);
    advance(2100 + 60000);
    auto level = current<game::Game>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->kTimeLimit, 0);
    EXPECT_EQ(level->balls.size(), 4u);
    EXPECT_FALSE(scenes().isDisplayingModalDialog());
    EXPECT_EQ(level->homeButton, nullptr);
}

// Without its fonts the game runs on with its labels left blank, and says why in the log.
TEST_F(BadFilesInGameTest, MissingFontsLeaveTheLabelsBlank) {
    fs::remove_all(copyAssets() + "/fonts");
    ASSERT_EQ(openPicker(), "");
    EXPECT_FALSE(screenshot("picker.png").empty());  // labels are made when drawn
    playAndQuit(39, 3000);
    EXPECT_TRUE(logged("Could not open font"));
}

}  // namespace
