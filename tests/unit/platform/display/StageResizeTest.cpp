#include <gtest/gtest.h>

#include "platform/display/Lib.h"
#include "support/HeadlessFixture.h"

// The stage is not scaled: when the window is resized the stage takes its size, so
// screens that read stageWidth/stageHeight place things for the new size.
TEST(StageResize, StageFollowsTheWindowSize) {
    HeadlessFixture fx;
    fx.boot();
    ASSERT_EQ(fw::Lib::stage()->stageWidth, 1024);
    fx.backend().queueInput({fw::InputKind::Resize, 1280, 800, 0});
    fx.frame();
    EXPECT_EQ(fw::Lib::stage()->stageWidth, 1280);
    EXPECT_EQ(fw::Lib::stage()->stageHeight, 800);
}
