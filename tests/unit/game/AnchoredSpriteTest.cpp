/*
 * Checks that an AnchoredSprite wraps a picture so the picture's centre sits on the wrapper's own
 * origin. The fixture boots a headless app and builds a filled 200 x 100 rectangle sprite.
 * `placed` wraps a fresh picture and adds the wrapper to the current root, so bounds are measured
 * in stage coordinates. The tests trace the picture's offset, its centre under turning and
 * scaling, the shift made by lockToSprite, and what is left after dispose.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/AnchoredSprite.h"
#include "platform/display/Lib.h"
#include "support/HeadlessFixture.h"

namespace {

using game::AnchoredSprite;

class AnchoredSpriteTest : public ::testing::Test {
protected:
    void SetUp() override { app.boot(); }
    // A 200 x 100 picture standing at (x, y).
    static std::shared_ptr<fw::Sprite> picture(double x = 0, double y = 0) {
        auto s = std::make_shared<fw::Sprite>();
        s->graphics.beginFill(0xFF0000);
        s->graphics.drawRect(0, 0, 200, 100);
        s->graphics.endFill();
        s->x = x;
        s->y = y;
        return s;
    }
    std::shared_ptr<AnchoredSprite> placed(double x, double y) {
        auto wrapper = std::make_shared<AnchoredSprite>(picture());
        wrapper->x = x;
        wrapper->y = y;
        fw::Lib::current()->addChild(wrapper);
        return wrapper;
    }
    HeadlessFixture app;
};

TEST_F(AnchoredSpriteTest, PictureCentreSitsOnTheWrapperOrigin) {
    auto wrapper = placed(300, 200);
    // Half the picture's size is subtracted: 200 / 2 = 100 and 100 / 2 = 50, so bounds start at
    // 300 - 100 = 200 and 200 - 50 = 150.
    EXPECT_EQ(wrapper->displaySprite->x, -100);
    EXPECT_EQ(wrapper->displaySprite->y, -50);
    auto b = wrapper->displaySprite->getBounds(nullptr);
    EXPECT_EQ(b.x, 200);
    EXPECT_EQ(b.y, 150);
}

TEST_F(AnchoredSpriteTest, TurningAndScalingKeepTheCentre) {
    auto wrapper = placed(300, 200);
    const std::pair<double, double> turns[] = {{90, 1}, {0, 3.5}, {45, 2}};
    for (auto [rotation, scale] : turns) {
        wrapper->rotation = rotation;
        wrapper->scaleX = wrapper->scaleY = scale;
        auto b = wrapper->getBounds(nullptr);
        // The picture is centred on the wrapper's origin, so the bounds' centre stays at (300,
        // 200) for every rotation and scale.
        EXPECT_NEAR(b.x + b.width / 2, 300, 1e-9) << rotation << " " << scale;
        EXPECT_NEAR(b.y + b.height / 2, 200, 1e-9) << rotation << " " << scale;
    }
    wrapper->rotation = 0;
    // The last case's scale of 2 is still set, so at rotation 0 the width is 200 * 2.
    EXPECT_NEAR(wrapper->width(), 200 * 2, 1e-9);
}

TEST_F(AnchoredSpriteTest, HeldOffsetIsKept) {
    AnchoredSprite wrapper(picture(10, 20));
    // Any offset the picture already had is kept and then shifted by half its size.
    EXPECT_EQ(wrapper.displaySprite->x, 10 - 100);
    EXPECT_EQ(wrapper.displaySprite->y, 20 - 50);
}

TEST_F(AnchoredSpriteTest, LockingMovesTheWrapperByHalfThePicture) {
    auto wrapper = placed(200, 150);
    EXPECT_EQ(wrapper->getW(), 100);
    EXPECT_EQ(wrapper->getH(), 50);
    // getW and getH give half the picture's size, and locking adds them to the wrapper's position:
    // 200 + 100 = 300 and 150 + 50 = 200.
    wrapper->lockToSprite();
    EXPECT_EQ(wrapper->x, 300);
    EXPECT_EQ(wrapper->y, 200);
    // Before locking, the picture's top-left was at (100, 100). After locking, it lands where the
    // wrapper stood, at (200, 150).
    auto b = wrapper->getBounds(nullptr);
    EXPECT_EQ(b.x, 200);
    EXPECT_EQ(b.y, 150);
}

TEST_F(AnchoredSpriteTest, DisposedWrapperShowsNothing) {
    auto wrapper = placed(300, 200);
    // A weak pointer expires only when no owner is left, so this checks that dispose released the
    // picture.
    std::weak_ptr<fw::Sprite> held = wrapper->displaySprite;
    wrapper->dispose();
    EXPECT_EQ(wrapper->numChildren(), 0);
    EXPECT_EQ(wrapper->displaySprite, nullptr);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(wrapper->parent(), fw::Lib::current().get());  // its owner takes it off
    wrapper->rotation = 30;
    // With no children left, the width is 0 even when the wrapper is rotated.
    EXPECT_EQ(wrapper->width(), 0);
    wrapper->dispose();  // twice is harmless
}

}  // namespace
