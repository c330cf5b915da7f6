#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Lib.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessFixture.h"
#include "tween/Actuate.h"

// A headless stage whose clock moves only when the test says so; the case's own runtime
// brings an empty tween runner and takes it away again.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { app.boot(); }

    // Moves the clock by `ms` and sends exactly one frame, whatever the frame rate says.
    void tick(int ms) {
        app.passTime(ms);
        fw::Lib::frame();
    }

    static std::shared_ptr<fw::Sprite> sprite(double x = 0, double alpha = 1) {
        auto s = std::make_shared<fw::Sprite>();
        s->x = x;
        s->alpha = alpha;
        return s;
    }

    HeadlessFixture app;
};
