/*
 * Tests LevelIcon tiles: which picture and label text they show for a level's name, star count,
 * lock state and optional picture path, and how the label is laid out over a picture that fades
 * in. pictureOf turns a tile's bitmap back into a file path by searching Utils::loadGraphicCache
 * for an entry with the same bitmap data pointer; it returns "?" when no entry matches. Each test
 * calls start() before it builds any tiles.
 */
#include "game/extras/Utils.h"
#include "game/menus/LevelIcon.h"
#include "platform/display/Bitmap.h"
#include "unit/game/scenes/MenuFixture.h"

namespace {

using game::LevelIcon;

class LevelIconTest : public MenuFixture {
protected:
    // The picture file a tile shows, found through the shared picture cache.
    static std::string pictureOf(const LevelIcon& tile) {
        // This expects the background sprite's first child to be a Bitmap. The match is by pointer
        // identity with the cached data, not by comparing pixels.
        auto bitmap = std::dynamic_pointer_cast<fw::Bitmap>(tile.backgroundSprite->getChildAt(0));
        for (const auto& [path, data] : game::Utils::loadGraphicCache)
            if (data == bitmap->bitmapData) return path;
        return "?";
    }
};

struct TileCase {
    std::string name;
    int stars;
    bool locked;
    std::string picture;
    std::string shownPicture;
    std::string shownText;
};

TEST_F(LevelIconTest, PictureAndNameFollowTheState) {
    start();
    // A level named "Random" shows no text, and neither does a locked tile. Without a given
    // picture, the star count chooses the levelBox_<n>stars picture.
    const TileCase cases[] = {
        {"7", 0, false, "", "images/levelBox_0stars.png", "7"},
        {"12", 3, false, "", "images/levelBox_3stars.png", "12"},
        {"2", 2, true, "", "images/levelBox_locked.png", ""},
        {"Random", 0, false, "images/levelBox_random.png", "images/levelBox_random.png", ""},
        {"Random", 1, false, "", "images/levelBox_1stars.png", ""},
        // A given picture wins even over the lock.
        {"9", 1, true, "images/levelBox_random.png", "images/levelBox_random.png", ""},
        {"Level 3!", 0, false, "", "images/levelBox_0stars.png", "Level 3!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (c.locked ? " locked" : ""));
        auto tile = std::make_shared<LevelIcon>(std::make_shared<game::Level>(c.name, "m.mp3", 60), c.stars, c.locked,
                                                c.picture);
        EXPECT_EQ(pictureOf(*tile), c.shownPicture);
        EXPECT_EQ(tile->iconLabel->text(), c.shownText);
        EXPECT_EQ(tile->isLocked, c.locked);
        EXPECT_EQ(tile->getAbstractLevel()->getName(), c.name);
    }
}

TEST_F(LevelIconTest, LabelSitsOverThePictureAndThePictureFadesIn) {
    start();
    auto tile = std::make_shared<LevelIcon>(std::make_shared<game::Level>("14", "m.mp3", 60), 1, false);
    fw::Lib::current()->addChild(tile);
    ASSERT_EQ(tile->numChildren(), 2);
    EXPECT_EQ(tile->getChildAt(0), tile->backgroundSprite);
    EXPECT_EQ(tile->getChildAt(1), tile->iconLabel);
    EXPECT_EQ(tile->iconLabel->x, 0);
    EXPECT_EQ(tile->iconLabel->y, 5);
    // The label spans 93 pixels from x 0, sits 5 pixels down, and is drawn in 0xF6EE23 at size 40,
    // centred.
    EXPECT_EQ(tile->iconLabel->width(), 93);
    EXPECT_EQ(tile->iconLabel->textColor(), 0xF6EE23u);
    EXPECT_FALSE(tile->iconLabel->selectable);
    EXPECT_EQ(tile->iconLabel->appliedFormat().align, "center");
    EXPECT_EQ(tile->iconLabel->appliedFormat().size, 40);
    EXPECT_EQ(tile->backgroundSprite->alpha, 0);
    advance(306);
    EXPECT_GT(tile->backgroundSprite->alpha, 0.9);
    EXPECT_LT(tile->backgroundSprite->alpha, 1);
    advance(306);
    // Alpha is above 0.9 but not yet 1 at 306 ms, and it reaches exactly 1 by 612 ms.
    EXPECT_EQ(tile->backgroundSprite->alpha, 1);
}

}  // namespace
