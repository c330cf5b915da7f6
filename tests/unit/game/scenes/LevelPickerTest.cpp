#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "game/Game.h"
#include "game/extras/Utils.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/events/MouseEvent.h"
#include "unit/game/scenes/MenuFixture.h"

namespace {

using game::LevelIcon;
using game::LevelPicker;
namespace fs = std::filesystem;

class LevelPickerTest : public MenuFixture {
protected:
    // Boots with stored progress (changed by `progress` first) and a picker as first scene.
    void show(const std::function<void()>& progress = {}) {
        bootWith([this, progress] {
            game::Utils::initializeGame();
            if (progress) progress();
            picker = std::make_shared<LevelPicker>();
            manager().runWithScene(picker);
        });
    }
    // The shipped pictures and fonts with a level file of this case's own.
    void useLevelFile(const std::string& xml) {
        writeAsset("config/gameConfig.xml", xml);
        for (const char* folder : {"images", "fonts"})
            fs::copy(fs::path(PLUMIX_SOURCE_DIR) / "assets" / folder, fs::path(ownAssetRoot()) / folder,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
    // `count` copies of the shipped first level, named "1", "2", ...
    static std::string levelFileOf(int count) {
        std::ifstream in(fs::path(PLUMIX_SOURCE_DIR) / "assets/config/gameConfig.xml");
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        const size_t from = text.find("<level>");
        const std::string first = text.substr(from, text.find("</level>") + 8 - from);
        std::string out = "<data><levels>";
        for (int n = 1; n <= count; ++n) {
            std::string level = first;
            level.replace(level.find("<name>1</name>"), 14, "<name>" + std::to_string(n) + "</name>");
            out += level;
        }
        return out + "</levels></data>";
    }
    // Where the tile at grid place k settles: tiles are as wide as the picture or the
    // 93-pixel label, and as high as the picture or the label's default 100-pixel box.
    static fw::Point tileSize(const std::string& picture = "images/levelBox_0stars.png") {
        const auto [pw, ph] = pictureSize(picture);
        return {static_cast<double>(std::max(pw, 93)), static_cast<double>(std::max(ph, 105))};
    }
    static fw::Point gridPlace(int k, const std::string& picture = "images/levelBox_0stars.png") {
        const fw::Point size = tileSize(picture);
        return {70 + 16 + (k % 8) * (size.x + 16), 75 + (k / 8) * size.y};
    }
    std::shared_ptr<LevelIcon> tile(int i) { return picker->levelIcons.at(static_cast<size_t>(i)); }

    std::shared_ptr<LevelPicker> picker;
};

TEST_F(LevelPickerTest, ShippedFileGivesThirtyNineLevelsAndTheRandomTileLast) {
    show();
    ASSERT_EQ(picker->levelIcons.size(), 40u);
    for (int i = 0; i < 39; ++i) EXPECT_EQ(tile(i)->getAbstractLevel()->getName(), std::to_string(i + 1));
    auto random = tile(39);
    EXPECT_EQ(random->getAbstractLevel()->getName(), "Random");
    EXPECT_FALSE(random->isLocked);
    EXPECT_EQ(random->iconLabel->text(), "");
    // A fresh store: only the first level is open.
    EXPECT_FALSE(tile(0)->isLocked);
    EXPECT_TRUE(tile(1)->isLocked);
    EXPECT_TRUE(tile(38)->isLocked);
    // Bottom to top: the backdrop, the footer, then the tiles in order.
    EXPECT_EQ(picker->getChildAt(0), picker->background);
    EXPECT_EQ(picker->getChildAt(1), picker->frameGraphic);
    EXPECT_EQ(picker->getChildAt(4), picker->chooseLevelPrompt);
    EXPECT_EQ(picker->getChildAt(5), tile(0));
    EXPECT_EQ(picker->children().back(), random);
}

TEST_F(LevelPickerTest, TilesShowTheProgressEntryOfTheirPlace) {
    show([] {
        game::Utils::setAchievementForLevel(0, 2);
        game::Utils::unlockLevel(1);
        game::Utils::setAchievementForLevel(1, 3);
        game::Utils::unlockLevel(2);
    });
    EXPECT_EQ(tile(0)->completionValue, 2);
    EXPECT_FALSE(tile(1)->isLocked);
    EXPECT_EQ(tile(1)->completionValue, 3);
    EXPECT_FALSE(tile(2)->isLocked);
    EXPECT_EQ(tile(2)->iconLabel->text(), "3");
    EXPECT_TRUE(tile(3)->isLocked);
    EXPECT_EQ(tile(3)->iconLabel->text(), "");
}

// Tiles wait at their centres, unseen, and spring into the grid column by column.
TEST_F(LevelPickerTest, TilesPopIntoTheGridColumnByColumn) {
    show();
    for (int i : {0, 7, 8, 39}) {
        const fw::Point place = gridPlace(i, i == 39 ? "images/levelBox_random.png" : "images/levelBox_0stars.png");
        EXPECT_EQ(tile(i)->x, std::floor(place.x + tileSize().x / 2 + 0.5)) << i;
        EXPECT_EQ(tile(i)->y, std::floor(place.y + tileSize().y / 2 + 0.5)) << i;
        EXPECT_EQ(tile(i)->scaleX, 0);
    }
    advance(1190);  // column 6 has begun (1.18 s), column 7 waits until 1.21 s
    EXPECT_GT(tile(6)->scaleX, 0);
    EXPECT_GT(tile(14)->scaleX, 0);
    EXPECT_EQ(tile(7)->scaleX, 0);
    EXPECT_EQ(tile(15)->alpha, 0);
    advance(1020);
    for (int i = 0; i < 40; ++i) {
        const fw::Point place = gridPlace(i, i == 39 ? "images/levelBox_random.png" : "images/levelBox_0stars.png");
        EXPECT_EQ(tile(i)->x, place.x) << i;
        EXPECT_EQ(tile(i)->y, place.y) << i;
        EXPECT_EQ(tile(i)->scaleX, 1) << i;
    }
}

// The footer waits 77 pixels low, under the bottom edge, and springs up after 1 s.
TEST_F(LevelPickerTest, FooterSlidesUpIntoPlace) {
    show();
    struct Part {
        fw::DisplayObjectPtr part;
        double x, startY, endY;
    };
    const Part parts[] = {{picker->footerBar, 16, 782, 705},
                          {picker->homeButton, 24, 788, 711},
                          {picker->chooseLevelPrompt, 783, 791, 714}};
    for (const auto& p : parts) EXPECT_EQ(std::make_pair(p.part->x, p.part->y), std::make_pair(p.x, p.startY));
    advance(986);
    for (const auto& p : parts) EXPECT_EQ(p.part->y, p.startY);
    // Elastic ease-out (amplitude 0.1 acts as 1, period 0.4) a quarter into the slide.
    frameAfter(264);  // one frame at 1.25 s
    const double q = 0.25;
    const double eased = 1 + std::pow(2, -10 * q) * std::sin((q - 0.1) * 2 * std::numbers::pi / 0.4);
    for (const auto& p : parts) EXPECT_NEAR(p.part->y, p.startY - 77 * eased, 1e-9);
    advance(765);
    for (const auto& p : parts) EXPECT_EQ(std::make_pair(p.part->x, p.part->y), std::make_pair(p.x, p.endY));
    EXPECT_EQ(picker->chooseLevelPrompt->text(), "Choose a Level");
    EXPECT_EQ(picker->chooseLevelPrompt->appliedFormat().align, "right");
    EXPECT_EQ(picker->chooseLevelPrompt->appliedFormat().size, 26);
    EXPECT_EQ(picker->chooseLevelPrompt->width(), 200);
}

TEST_F(LevelPickerTest, LockedTileOnlyClicksAndBounces) {
    show();
    advance(2210);
    auto locked = tile(5);
    ASSERT_TRUE(locked->isLocked);
    const size_t before = soundIds().size();
    pressMiddle(*locked);
    EXPECT_EQ(soundsSince(before), std::vector<std::string>{"sounds/buttonPress2.wav"});
    EXPECT_EQ(locked->scaleX, 0.9);
    advance(2040);
    EXPECT_EQ(manager().currentScene, picker);
    EXPECT_FALSE(manager().isDisplayingModalDialog());
    EXPECT_EQ(locked->scaleX, 1);
}

struct Pick {
    const char* name;
    int index;
    bool howToPlay;
};

class PickTile : public LevelPickerTest, public ::testing::WithParamInterface<Pick> {};

// An open tile fades to a play scene of its level; level "1" brings the tutorial over it.
TEST_P(PickTile, FadesToItsLevel) {
    const Pick& p = GetParam();
    show([] { game::Utils::unlockLevel(1); });
    advance(2210);
    auto chosen = tile(p.index);
    pressMiddle(*chosen);
    auto game = std::dynamic_pointer_cast<game::Game>(manager().currentScene);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->curLevel, chosen->getAbstractLevel());
    EXPECT_EQ(manager().isDisplayingModalDialog(), p.howToPlay);
    if (p.howToPlay) {
        EXPECT_EQ(manager().currentModalScene->className(), "com.dorvix.tessalund.scenes.HowToPlayScene");
    }
    EXPECT_EQ(chosen->scaleX, 0.9);
    EXPECT_EQ(countOf(soundIds(), "sounds/buttonPress2.wav"), 1);
    advance(2006);
    // At the end of the fade the picker lets go of every listener and child.
    EXPECT_EQ(picker->numChildren(), 0);
    EXPECT_FALSE(chosen->hasEventListener(fw::MouseEvent::MOUSE_DOWN));
    EXPECT_TRUE(picker->levelIcons.empty());
}

INSTANTIATE_TEST_SUITE_P(Tiles, PickTile,
                         ::testing::Values(Pick{"First", 0, true}, Pick{"Second", 1, false},
                                           Pick{"Random", 39, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPickerTest, HomeFadesToANewTitleScreen) {
    show();
    advance(2210);
    auto home = picker->homeButton;
    auto first = tile(0);
    pressMiddle(*home);
    EXPECT_EQ(home->scaleX, 0.9);
    EXPECT_NE(std::dynamic_pointer_cast<game::TitleScreen>(manager().currentScene), nullptr);
    EXPECT_EQ(soundIds().back(), "sounds/buttonPress2.wav");
    advance(2006);
    EXPECT_FALSE(home->hasEventListener(fw::MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(first->hasEventListener(fw::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(picker->homeButton, nullptr);
    EXPECT_EQ(picker->numChildren(), 0);
}

TEST_F(LevelPickerTest, EmptyLevelFileLeavesOnlyTheRandomTile) {
    useLevelFile("<data><levels></levels></data>");
    show();
    ASSERT_EQ(picker->levelIcons.size(), 1u);
    advance(2210);
    EXPECT_EQ(tile(0)->x, 86);
    EXPECT_EQ(tile(0)->y, 75);
    EXPECT_EQ(tile(0)->getAbstractLevel()->getName(), "Random");
}

// The store keeps 40 entries; levels past the 40th get no tile, and the random one follows.
TEST_F(LevelPickerTest, LevelsPastTheFortiethGetNoTile) {
    useLevelFile(levelFileOf(43));
    show();
    ASSERT_EQ(picker->levelIcons.size(), 41u);
    EXPECT_EQ(tile(39)->getAbstractLevel()->getName(), "40");
    EXPECT_EQ(tile(40)->getAbstractLevel()->getName(), "Random");
    advance(2210);
    EXPECT_EQ(tile(40)->x, 86);
    EXPECT_EQ(tile(40)->y, gridPlace(40).y);
}

}  // namespace
