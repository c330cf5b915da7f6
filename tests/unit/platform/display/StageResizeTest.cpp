#include <gtest/gtest.h>

#include "platform/display/Lib.h"
#include "support/HeadlessFixture.h"

// The stage keeps the size the game asked for whatever the window does: the window
// backend scales the picture to fit and maps input back, so screens that read
// stageWidth/stageHeight once stay laid out right.
TEST(StageResize, StageKeepsItsSizeWhateverTheWindowDoes) {
    HeadlessFixture fx;
    fx.boot();
    const int sizes[][2] = {{1280, 800}, {800, 900}, {1600, 900}, {1024, 768}, {0, 0}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        fx.backend().queueInput({fw::InputKind::Resize, static_cast<double>(size[0]),
                                 static_cast<double>(size[1]), 0});
        fx.frame();
        EXPECT_EQ(fw::Lib::stage()->stageWidth, 1024);
        EXPECT_EQ(fw::Lib::stage()->stageHeight, 768);
    }
}
