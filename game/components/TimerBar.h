#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/Event.h"

namespace game {

// The countdown of a timed level: a bar under a frame picture whose width shows the time
// left. It keeps its own clock from enter-frame events, so pauses never pile up time.
class TimerBar : public fw::Sprite {
public:
    explicit TimerBar(double timeoutDuration);
    ~TimerBar() override;

    double timeoutDuration = 0;  // milliseconds
    double timePassed = 0;       // counted milliseconds
    bool expired = false;
    bool started = false;
    bool paused = false;
    int startTime = 0;
    int previousTime = 0;
    std::shared_ptr<fw::Sprite> progressBarGraphic;
    std::shared_ptr<fw::Sprite> maskGraphic;
    double maximumWidth = 0;
    double timeAcceleration = 1.0;  // counted milliseconds per clock millisecond
    bool timerWasDrained = false;

    virtual void start();
    virtual void pause();
    virtual void resume();
    virtual void setProgress(double percent);
    virtual double getPercentageTimeRemaining();
    virtual void drain(double seconds);
    virtual void timerCompleteEvent();
    virtual void this_onEnterFrame(fw::Event& event);
    virtual void destroy();
};

using TimerBarPtr = std::shared_ptr<TimerBar>;

}  // namespace game
