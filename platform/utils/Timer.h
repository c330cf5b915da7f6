#pragma once
#include <memory>

#include "platform/events/EventDispatcher.h"

namespace fw {

// A repeating timer fired by the loop's poll (each running timer at most once a poll).
class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";

    Timer(double delayMs, int repeatCount = 0);  // 0 repeats for ever
    ~Timer() override;

    void start();
    void stop();
    bool running() const { return running_; }
    int currentCount() const { return count_; }

    double delay;
    int repeatCount;

    // Called by the loop; true when the timer fired.
    bool fireIfDue(long nowMs);
    // When a running timer fires next (stage milliseconds).
    long nextDue() const { return nextDue_; }

private:
    bool running_ = false;
    int count_ = 0;
    long nextDue_ = 0;
};

}  // namespace fw
