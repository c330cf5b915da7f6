/*
 * Tests Assets and ApplicationMain::getAsset against the shipped asset folder. GameFixture boots
 * the game and captures log lines, so tests can tell whether a lookup was silent or logged a
 * message. `as` unwraps a std::any holding a shared pointer, and `fileBytes` reads a file raw for
 * byte comparisons. The cases cover exact identifier matching, which type each identifier yields,
 * the messages typed getters log on a mismatch, the identifier table being filled once, fresh
 * loads on every request, and the loader's error when a listed file is absent.
 */
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/ApplicationMain.h"
#include "game/Assets.h"
#include "platform/display/Lib.h"
#include "support/GameFixture.h"

namespace {

using game::ApplicationMain;
using game::Assets;

class AssetsTest : public GameFixture {
protected:
    void SetUp() override { boot(); }

    template <class T>
    static std::shared_ptr<T> as(const std::any& value) {
        // The pointer form of any_cast gives null instead of throwing when the stored type
        // differs, so a wrong type reads as a null result.
        auto* p = std::any_cast<std::shared_ptr<T>>(&value);
        return p ? *p : nullptr;
    }
    static std::string fileBytes(const std::string& id) {
        // If the resolved path cannot be opened, nothing is streamed and the result is an empty
        // string.
        std::ifstream in(fw::Lib::resolvePath(id), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// Identifiers are compared byte for byte; a miss is silent and does not even fill the table.
TEST_F(AssetsTest, UnknownIdentifiersGiveNothingSilently) {
    // Each identifier misses a listed one by case, by a trailing blank, or by the blanks around
    // the hyphen, or is empty.
    for (const char* id : {"ICON.PNG", "images/logo.png", "", "images/button_home_long-Copy.png", "icon.png "}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(ApplicationMain::getAsset(id).has_value());
    }
    EXPECT_TRUE(logLines().empty());
    EXPECT_FALSE(Assets::initialized);
    EXPECT_TRUE(Assets::resourceNames.empty());
}

TEST_F(AssetsTest, PictureWithABlankAndHyphenInItsNameLoads) {
    auto data = as<fw::BitmapData>(ApplicationMain::getAsset("images/button_home_long - Copy.png"));
    ASSERT_NE(data, nullptr);
    // The same file is loaded directly, so the two sizes must agree.
    auto direct = fw::BitmapData::load("images/button_home_long - Copy.png");
    EXPECT_GT(data->width(), 0);
    EXPECT_EQ(data->width(), direct->width());
    EXPECT_EQ(data->height(), direct->height());
}

TEST_F(AssetsTest, MusicCarriesTheMusicFlagAndEffectsDoNot) {
    // Only the identifier for music gets the music flag, and every sound reports its identifier as
    // its path.
    const std::map<std::string, bool> cases = {{"sounds/music.mp3", true}, {"sounds/win.wav", false},
                                               {"sounds/buttonPress2.wav", false}};
    for (const auto& [id, music] : cases) {
        SCOPED_TRACE(id);
        auto sound = as<fw::Sound>(ApplicationMain::getAsset(id));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->isMusic(), music);
        EXPECT_EQ(sound->path(), id);
    }
}

TEST_F(AssetsTest, FontsAndTheLevelFileComeByTheirTypes) {
    auto font = as<fw::Font>(ApplicationMain::getAsset("fonts/Lobster_1.3.otf"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontName, "fonts/Lobster_1.3.otf");
    auto level = as<fw::ByteArray>(ApplicationMain::getAsset("config/gameConfig.xml"));
    ASSERT_NE(level, nullptr);
    // A level file comes back as a ByteArray whose text matches the file on disk byte for byte.
    EXPECT_EQ(level->toString(), fileBytes("config/gameConfig.xml"));
    EXPECT_TRUE(logLines().empty());
}

// One typed getter called with an identifier it cannot serve: the getter's name, a call that is
// true when the result is null, and the exact log line expected.
struct WrongType {
    const char* getter;
    std::function<bool()> returnsNull;
    std::string line;
};

// A getter asked for an identifier of another type (or none) answers null with the
// loader's own message; only getBytes takes any listed identifier.
TEST_F(AssetsTest, GettersReportIdentifiersTheyCannotServe) {
    const WrongType cases[] = {
        {"getBitmapData", [] { return !Assets::getBitmapData("sounds/lose.wav"); },
         "Assets:229: [nme.Assets] There is no BitmapData asset with an ID of \"sounds/lose.wav\""},
        {"getBytes", [] { return !Assets::getBytes("config/levels.xml"); },
         "Assets:248: [nme.Assets] There is no String or ByteArray asset with an ID of \"config/levels.xml\""},
        {"getFont", [] { return !Assets::getFont("images/wall.png"); },
         "Assets:267: [nme.Assets] There is no Font asset with an ID of \"images/wall.png\""},
        {"getSound", [] { return !Assets::getSound("sounds/missing.wav"); },
         "Assets:294: [nme.Assets] There is no Sound asset with an ID of \"sounds/missing.wav\""},
        {"getSound", [] { return !Assets::getSound("fonts/BRITANIC.TTF"); },
         "Assets:294: [nme.Assets] There is no Sound asset with an ID of \"fonts/BRITANIC.TTF\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const size_t before = logLines().size();
        EXPECT_TRUE(c.returnsNull());
        // Exactly one new line must be logged, so the last line belongs to this call and no other.
        ASSERT_EQ(logLines().size(), before + 1);
        EXPECT_EQ(logLines().back(), c.line);
    }
}

TEST_F(AssetsTest, BytesOfAPictureAreTheRawFile) {
    auto bytes = Assets::getBytes("images/wall.png");
    ASSERT_NE(bytes, nullptr);
    // A length above 8 keeps the substring taken below in range. Bytes 1 to 3 of a PNG file spell
    // "PNG".
    EXPECT_GT(bytes->length(), 8u);
    EXPECT_EQ(bytes->toString(), fileBytes("images/wall.png"));
    EXPECT_EQ(bytes->toString().substr(1, 3), "PNG");
}

TEST_F(AssetsTest, FirstGetterFillsTheTableOnce) {
    EXPECT_FALSE(Assets::initialized);
    Assets::getFont("fonts/BRITANIC.TTF");
    EXPECT_TRUE(Assets::initialized);
    // 91 identifiers in all, which is 73 + 11 + 1 + 3 + 3 from the per-type counts below.
    ASSERT_EQ(Assets::resourceNames.size(), 91u);
    ASSERT_EQ(Assets::resourceTypes.size(), 91u);
    std::map<std::string, int> perType;
    for (const auto& [id, type] : Assets::resourceTypes) {
        ++perType[type];
        // Each identifier's name entry is the identifier itself.
        EXPECT_EQ(Assets::resourceNames.at(id), id);
    }
    EXPECT_EQ(perType, (std::map<std::string, int>{{"image", 73}, {"sound", 11}, {"music", 1}, {"font", 3}, {"asset", 3}}));
    Assets::resourceTypes.erase("icon.png");  // a second fill would bring it back
    Assets::getFont("fonts/BRITANIC.TTF");
    // The erased entry stays gone, which shows the second getter did not fill the table again.
    EXPECT_EQ(Assets::resourceTypes.count("icon.png"), 0u);
}

// The shipped folder holds a file under every identifier, spelled exactly.
TEST_F(AssetsTest, EveryListedIdentifierIsAShippedFile) {
    // Calling initialize directly fills the table without going through a getter.
    Assets::initialize();
    for (const auto& [id, path] : Assets::resourceNames) {
        std::ifstream in(fw::Lib::resolvePath(path), std::ios::binary);
        EXPECT_TRUE(in.good()) << id;
    }
}

// Nothing is cached here: two requests are two loads.
TEST_F(AssetsTest, EveryRequestLoadsAfresh) {
    // Unequal pointers show that each call built a new object.
    EXPECT_NE(Assets::getBitmapData("images/wall.png"), Assets::getBitmapData("images/wall.png"));
    EXPECT_NE(Assets::getSound("sounds/win.wav"), Assets::getSound("sounds/win.wav"));
}

// A listed file that is not there: the framework's loader error reaches the caller.
TEST_F(AssetsTest, ListedButMissingFileRaisesTheLoaderError) {
    writeAsset("readme.txt", "");  // an asset folder of this case's own, without the sound
    try {
        ApplicationMain::getAsset("sounds/win.wav");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // The framework's message has no blank after the colon.
        EXPECT_STREQ(e.what(), "Could not load:sounds/win.wav");
    }
}

}  // namespace
