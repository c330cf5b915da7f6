#pragma once
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/runtime/Runtime.h"
#include "tween/TweenRunner.h"

namespace fw {
class Stage;
}  // namespace fw

namespace tween {

// The application's tween runner, hung on the runtime: Actuate works on it. It runs on
// the framework's clock (Lib::getTimer) and is advanced by one enter-frame listener on
// the stage, installed with a new tween once a stage exists and taken off again when no
// tween or delayed call is left (a still screen then needs no frames).
class StageTweens : public fw::Runtime::Attachment {
public:
    StageTweens();
    ~StageTweens() override;

    // The current runtime's (std::logic_error when it has none).
    static StageTweens& current();

    TweenRunner& runner() { return runner_; }
    // The runner, with the stage listening, for a new tween.
    TweenRunner& runnerForNewTween();

private:
    void ensureListener();
    void removeListener();

    TweenRunner runner_;
    std::weak_ptr<fw::Stage> stage_;
    fw::EventDispatcher::ListenerId listener_ = 0;
};

}  // namespace tween
