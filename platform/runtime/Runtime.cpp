#include "platform/runtime/Runtime.h"

#include <stdexcept>

#include "platform/display/LibState.h"
#include "platform/media/SoundChannelRegistry.h"
#include "platform/utils/TimerRegistry.h"

namespace fw {

namespace {
Runtime* gCurrent = nullptr;
}  // namespace

Runtime::Runtime() : Runtime(nullptr) {}

Runtime::Runtime(std::unique_ptr<Backend> backend)
    : lib_(std::make_unique<LibState>()),
      timers_(std::make_unique<TimerRegistry>()),
      soundChannels_(std::make_unique<SoundChannelRegistry>()) {
    if (gCurrent) throw std::logic_error("a runtime exists already");
    lib_->backend = std::move(backend);
    gCurrent = this;
}

// Stays current until the very end: what dies on the way (a scene's timer, a channel)
// still finds its registry.
Runtime::~Runtime() {
    while (!attachments_.empty()) attachments_.pop_back();
    if (lib_->stage) lib_->stage->removeChildren();
    lib_->root.reset();
    lib_->stage.reset();
    timers_->clear();
    soundChannels_->clear();
    lib_->backend.reset();
    gCurrent = nullptr;
}

Runtime& Runtime::current() {
    if (!gCurrent) throw std::logic_error("no runtime: make one before using the framework");
    return *gCurrent;
}

Runtime* Runtime::find() { return gCurrent; }

}  // namespace fw
