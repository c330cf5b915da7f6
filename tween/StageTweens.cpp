#include "tween/StageTweens.h"

#include <stdexcept>

#include "platform/display/Lib.h"

namespace tween {

StageTweens::StageTweens() : runner_([] { return fw::Lib::getTimer(); }) {}

// The stage outlives the runtime's attachments, so the listener comes off it here.
StageTweens::~StageTweens() { removeListener(); }

StageTweens& StageTweens::current() {
    auto* found = fw::Runtime::current().attached<StageTweens>();
    if (!found) throw std::logic_error("the runtime has no tween runner");
    return *found;
}

TweenRunner& StageTweens::runnerForNewTween() {
    ensureListener();
    return runner_;
}

// Installed lazily, once a stage exists; a new stage starts the runner afresh, since
// what ran on the old one goes with it.
void StageTweens::ensureListener() {
    auto stage = fw::Lib::stage();
    if (!stage) return;  // no stage yet: the next tween tries again
    if (listener_ != 0 && stage_.lock() == stage) return;
    if (listener_ != 0) {
        removeListener();
        runner_.reset();
    }
    listener_ = stage->addEventListener(fw::Event::ENTER_FRAME, [this](fw::Event&) {
        runner_.advanceTo(fw::Lib::getTimer());
        // With nothing left to move the runner stops listening, so a still screen runs no
        // frames; the next tween listens again.
        if (runner_.activeCount() == 0) removeListener();
    });
    stage_ = stage;
}

void StageTweens::removeListener() {
    if (auto stage = stage_.lock(); stage && listener_ != 0)
        stage->removeEventListener(fw::Event::ENTER_FRAME, listener_);
    stage_.reset();
    listener_ = 0;
}

}  // namespace tween
