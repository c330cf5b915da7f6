// Opaque fills are drawn without blending (a software renderer pays for every blended
// pixel); translucent fills drawn after them must still blend.
#include <gtest/gtest.h>

#include "platform/display/Lib.h"
#include "support/DisplayHelpers.h"
#include "support/HeadlessFixture.h"

namespace {

TEST(SdlCanvasFillTest, OpaqueFillsCoverAndTranslucentOnesStillBlend) {
    HeadlessFixture fx;
    fx.boot();
    auto root = fw::Lib::current();
    root->addChild(filledSprite("red", 0, 0, 200, 100, 0xFF0000));
    root->addChild(filledSprite("blue", 100, 0, 100, 100, 0x0000FF));
    root->addChild(filledSprite("veil", 150, 0, 100, 100, 0xFFFFFF, 0.5));
    ASSERT_FALSE(fx.screenshot("fills.png").empty());
    EXPECT_EQ(fx.pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(fx.pixel(120, 50) & 0xFFFFFF, 0x0000FFu);
    const uint32_t veiled = fx.pixel(170, 50);
    EXPECT_NEAR(static_cast<int>((veiled >> 16) & 0xFF), 0x80, 2) << std::hex << veiled;
    EXPECT_EQ(veiled & 0xFF, 0xFFu);
    const uint32_t onWhite = fx.pixel(220, 50);  // the veil over the white stage
    EXPECT_EQ(onWhite & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
