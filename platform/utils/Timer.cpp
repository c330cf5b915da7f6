/*
 * Timers run through the current runtime's registry. start registers the timer with a due time,
 * the loop calls fireIfDue, and stop or destruction unregisters it.
 */
#include "platform/utils/Timer.h"

#include "platform/display/Lib.h"
#include "platform/runtime/Runtime.h"
#include "platform/utils/TimerRegistry.h"

namespace fw {

Timer::Timer(double delayMs, int repeat) : delay(delayMs), repeatCount(repeat) {}

Timer::~Timer() {
    // find rather than current, so a timer destroyed after its runtime does not throw.
    if (Runtime* runtime = Runtime::find()) runtime->timers().remove(this);
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    nextDue_ = Lib::getTimer() + static_cast<long>(delay);
    Runtime::current().timers().add(this);
}

void Timer::stop() {
    running_ = false;
    if (Runtime* runtime = Runtime::find()) runtime->timers().remove(this);
}

bool Timer::fireIfDue(long nowMs) {
    if (!running_ || nowMs < nextDue_) return false;
    ++count_;
    // The next due time counts from this poll, not from the old due time, so a late poll pushes
    // later firings back.
    nextDue_ = nowMs + static_cast<long>(delay);
    if (repeatCount > 0 && count_ >= repeatCount) stop();
    Event e(TIMER);
    dispatchEvent(e);
    return true;
}

}  // namespace fw
