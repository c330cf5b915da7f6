/*
 * Tests Utils::loadGraphic and Utils::getTouchID against a booted game that knows one 30 x 20
 * picture. With a true second argument loadGraphic returns a Sprite around one Bitmap, which
 * pictureOf unwraps. In the other calls shown it returns a bare Bitmap. Decoded pictures are
 * shared through Utils::loadGraphicCache, so the tests inspect that map to see which calls read
 * it, wrote it or left it alone. This includes a path with no picture and a listed picture whose
 * file is missing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/extras/Utils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "support/GameFixture.h"

namespace {

using game::Utils;

class UtilsGraphicsTest : public GameFixture {
protected:
    void SetUp() override {
        writePicture("images/ball_red.png", 30, 20);
        boot();
    }
    // Returns null for anything that is not a Sprite with exactly one child, so a wrong shape
    // fails the ASSERT_TRUE instead of being dereferenced.
    static std::shared_ptr<fw::Bitmap> pictureOf(const std::shared_ptr<fw::DisplayObject>& sprite) {
        auto s = std::dynamic_pointer_cast<fw::Sprite>(sprite);
        if (!s || s->numChildren() != 1) return nullptr;
        return std::dynamic_pointer_cast<fw::Bitmap>(s->getChildAt(0));
    }
};

TEST_F(UtilsGraphicsTest, SamePathGivesNewObjectsOverOneDecodedPicture) {
    auto first = Utils::loadGraphic("images/ball_red.png", true);
    auto second = Utils::loadGraphic("images/ball_red.png", true);
    ASSERT_NE(first, second);
    auto p1 = pictureOf(first);
    auto p2 = pictureOf(second);
    ASSERT_TRUE(p1 && p2);
    EXPECT_NE(p1, p2);
    // Each call builds new Sprite and Bitmap objects over the same decoded BitmapData, so moving
    // one leaves the other in place.
    EXPECT_EQ(p1->bitmapData, p2->bitmapData);
    EXPECT_EQ(p1->x, 0);
    EXPECT_EQ(p1->y, 0);
    EXPECT_EQ(first->width(), 30);
    EXPECT_EQ(first->height(), 20);
    first->x = 50;
    EXPECT_EQ(second->x, 0);
    EXPECT_EQ(Utils::loadGraphicCache.at("images/ball_red.png"), p1->bitmapData);
}

TEST_F(UtilsGraphicsTest, WithoutTheCacheNothingIsReadOrWritten) {
    // With a false third argument the picture is decoded without looking into loadGraphicCache and
    // without adding to it.
    auto plain = std::dynamic_pointer_cast<fw::Bitmap>(Utils::loadGraphic("images/ball_red.png", false, false));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->bitmapData->width(), 30);
    EXPECT_EQ(Utils::loadGraphicCache.count("images/ball_red.png"), 0u);

    auto cached = pictureOf(Utils::loadGraphic("images/ball_red.png", true));
    auto again = pictureOf(Utils::loadGraphic("images/ball_red.png", true, false));
    EXPECT_NE(again->bitmapData, cached->bitmapData);  // decoded anew
    // The bypassing call did not replace the entry that the caching call made.
    EXPECT_EQ(Utils::loadGraphicCache.at("images/ball_red.png"), cached->bitmapData);
}

// A path the table has no picture for is reported once, then remembered as empty.
TEST_F(UtilsGraphicsTest, UnknownPictureIsAnEmptyBitmapReportedOnce) {
    // Two passes: the first reports the path and stores nullptr, the second finds that entry and
    // stays silent, so exactly one log line follows.
    for (int call = 0; call < 2; ++call) {
        auto picture = std::dynamic_pointer_cast<fw::Bitmap>(Utils::loadGraphic("images/ball_grey.png"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->bitmapData, nullptr);
        EXPECT_EQ(picture->width(), 0);
    }
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "Assets:229: [nme.Assets] There is no BitmapData asset with an ID of "
                              "\"images/ball_grey.png\""}));
    ASSERT_EQ(Utils::loadGraphicCache.count("images/ball_grey.png"), 1u);
    EXPECT_EQ(Utils::loadGraphicCache.at("images/ball_grey.png"), nullptr);
    // The remembered nullptr also reaches the Sprite form.
    EXPECT_EQ(pictureOf(Utils::loadGraphic("images/ball_grey.png", true))->bitmapData, nullptr);
}

// A listed picture whose file is gone is a broken installation: the error goes up and
// nothing is cached, so a repaired file would load.
TEST_F(UtilsGraphicsTest, ListedPictureWithoutItsFileRaises) {
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the exception
    // type.
    EXPECT_THROW(
        {
            try {
                Utils::loadGraphic("images/wall.png", true);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Could not load:images/wall.png");
                throw;
            }
        },
        std::runtime_error);
    // No entry is made when loading throws, so a later call tries to read the file again.
    EXPECT_EQ(Utils::loadGraphicCache.count("images/wall.png"), 0u);
}

// Mouse events and an event with no touch data give 0; touch events give their touchPointID, here
// 3.
TEST(UtilsTouchIdTest, MouseIsZeroAndEachTouchKeepsItsOwnId) {
    for (const char* type : {fw::MouseEvent::MOUSE_DOWN, fw::MouseEvent::MOUSE_MOVE, fw::MouseEvent::MOUSE_UP}) {
        fw::MouseEvent mouse(type);
        EXPECT_EQ(Utils::getTouchID(mouse), 0) << type;
    }
    for (const char* type : {fw::TouchEvent::TOUCH_BEGIN, fw::TouchEvent::TOUCH_MOVE, fw::TouchEvent::TOUCH_END}) {
        fw::TouchEvent touch(type);
        touch.touchPointID = 3;
        EXPECT_EQ(Utils::getTouchID(touch), 3) << type;
    }
    fw::Event plain(fw::Event::ENTER_FRAME);
    EXPECT_EQ(Utils::getTouchID(plain), 0);
}

}  // namespace
