#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "support/DisplayHelpers.h"

namespace {

struct ChildCase {
    const char* what;
    double scaleX, scaleY, rotation;
    double width, height;  // of the container, worked out by hand
};

// A 100 x 50 child at the container's origin, turned and scaled, beside a 10 x 10 child
// at (100, 0): the container's size is the union of both transformed bounds.
TEST(BoundsTest, AContainersSizeIsTheUnionOfItsChildrensTransformedBounds) {
    const ChildCase cases[] = {
        {"untouched", 1, 1, 0, 110, 50},
        {"scaled", 2, 1, 0, 200, 50},
        {"scaled and turned a quarter", 2, 1, 90, 160, 200},  // spans x -50..0, y 0..200
        {"turned 45 degrees", 1, 1, 45, 110 + 50 / std::sqrt(2.0), 150 / std::sqrt(2.0)},  // x from -35.4
    };
    for (const auto& c : cases) {
        auto container = std::make_shared<fw::Sprite>();
        auto child = container->addChild(filledSprite("child", 0, 0, 100, 50));
        container->addChild(filledSprite("other", 100, 0, 10, 10));
        child->scaleX = c.scaleX;
        child->scaleY = c.scaleY;
        child->rotation = c.rotation;
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(container->width(), c.width, 1e-9);
        EXPECT_NEAR(container->height(), c.height, 1e-9);

        container->scaleX = 0.5;  // its own scale applies on top
        EXPECT_NEAR(container->width(), c.width / 2, 1e-9);
    }
}

TEST(BoundsTest, SettingTheWidthScalesTheObject) {
    auto s = filledSprite("s", 0, 0, 80, 40);
    s->setWidth(200);
    EXPECT_DOUBLE_EQ(s->scaleX, 2.5);
    EXPECT_DOUBLE_EQ(s->width(), 200);
    EXPECT_DOUBLE_EQ(s->height(), 40);
}

TEST(BoundsTest, ATextFieldIsAHundredSquareUntilSized) {
    auto holder = std::make_shared<fw::Sprite>();
    auto text = holder->addChild(std::make_shared<fw::TextField>());
    EXPECT_DOUBLE_EQ(holder->width(), 100);
    EXPECT_DOUBLE_EQ(holder->height(), 100);
    text->setWidth(300);
    EXPECT_DOUBLE_EQ(holder->width(), 300);
    EXPECT_DOUBLE_EQ(text->scaleX, 1);  // the box grows; the text is not stretched
}

}  // namespace
