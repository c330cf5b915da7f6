#pragma once
#include <gtest/gtest.h>

#include "game/GameRuntime.h"
#include "platform/runtime/Runtime.h"

// A case with a runtime of its own and no window, for code that keeps its state in the
// runtime (the shared generator, the log sink, the progress folder) but needs no stage.
class PlatformRuntimeTest : public ::testing::Test {
protected:
    fw::Runtime runtime;
};

class GameRuntimeTest : public ::testing::Test {
protected:
    game::GameRuntime runtime;
};
