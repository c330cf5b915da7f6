#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace fw {

// Everything the framework's entry keeps between calls (internal to the platform); the
// runtime owns it, get() is the current runtime's.
struct LibState {
    std::unique_ptr<Backend> backend;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> root;
    bool created = false;
    bool quit = false;
    long gameMs = 0;      // the game's clock (Lib::getTimer)
    long lastRealMs = 0;  // the backend's clock when the game's clock last moved
    long plannedWaitMs = 0;  // how long the backend's own loop last chose to sleep
    long lastFrameMs = 0;
    bool drawnOnce = false;  // until then a poll draws without waiting for the interval
    long frames = 0;
    // In the backend's own loop nothing touches the stage between turns except the code the
    // loop runs, so a frame with nothing to run and nothing new to show can be left out.
    bool ownLoop = false;
    bool stirred = true;    // input, a timer or a sound's end since the last frame
    bool idle = false;      // the last due frame was left out
    long framesLeftOut = 0;
    std::string assetRoot;

    // Input bookkeeping: finger ids as the machine gives them -> our touch point ids.
    std::map<long long, int> fingers;
    long long primaryFinger = -1;
    bool hasPrimary = false;
    int nextTouchId = 1;
    bool mouseButtonDown = false;

    static LibState& get();
};

// Top-most object that takes a press at a stage point (never null once a stage exists).
DisplayObject* hitTestStage(Stage& stage, const Point& p);

}  // namespace fw
