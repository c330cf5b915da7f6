#include "game/components/TimerBar.h"

#include <cmath>

#include "game/extras/Utils.h"
#include "platform/display/Lib.h"

namespace game {

namespace {
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

std::shared_ptr<fw::Sprite> loadSprite(const std::string& path) {
    return std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic(path, true));
}
}  // namespace

TimerBar::TimerBar(double timeoutDuration) {
    timePassed = 0;
    this->timeoutDuration = timeoutDuration;
    timeAcceleration = 1.0;
    startTime = 0;
    expired = false;
    started = false;
    startTime = fw::Lib::getTimer();
    addEventListener(fw::Event::ENTER_FRAME, this, &TimerBar::this_onEnterFrame);
    maskGraphic = loadSprite("images/timerMaskSmall.png");
    maskGraphic->x = 0;
    maskGraphic->y = 0;
    progressBarGraphic = loadSprite("images/timerBar.png");
    progressBarGraphic->x = roundHalfUp(maskGraphic->width() * 0.5 - progressBarGraphic->width() * 0.5 + 10);
    progressBarGraphic->y = roundHalfUp(maskGraphic->height() * 0.5 - progressBarGraphic->height() * 0.5);
    // The frame picture lies over the bar; it is not a clipping mask.
    addChild(progressBarGraphic);
    addChild(maskGraphic);
    maximumWidth = progressBarGraphic->width();
    timerWasDrained = false;
    setProgress(100);
}

TimerBar::~TimerBar() = default;

void TimerBar::start() {
    started = true;
    timePassed = 0;
    startTime = 0;
    previousTime = fw::Lib::getTimer();
}

void TimerBar::pause() { paused = true; }

void TimerBar::resume() { paused = false; }

void TimerBar::setProgress(double percent) {
    if (progressBarGraphic) progressBarGraphic->setWidth(percent / 100 * maximumWidth);
}

double TimerBar::getPercentageTimeRemaining() { return 100 - timePassed / timeoutDuration * 100; }

// The time still left runs out in seconds / 2 of clock time.
void TimerBar::drain(double seconds) {
    timerWasDrained = true;
    timeAcceleration = (timeoutDuration - timePassed) / seconds / 1000 * 2;
    resume();
}

// Empty: nothing listens for the end; the play scene reads `expired` on every frame instead.
void TimerBar::timerCompleteEvent() {}

// Expiry comes one frame after the counted time reaches the limit; the play scene sees it
// on that same frame because children get enter-frame before their container.
void TimerBar::this_onEnterFrame(fw::Event&) {
    const int now = fw::Lib::getTimer();
    const int prev = previousTime;
    previousTime = now;
    if (!started || paused || expired) return;
    if (timePassed < timeoutDuration) {
        timePassed = timePassed + (now - prev) * timeAcceleration;
        setProgress(100 - timePassed / timeoutDuration * 100);
        return;
    }
    setProgress(0);
    started = false;
    paused = false;
    expired = true;
    timerCompleteEvent();
}

void TimerBar::destroy() {
    if (progressBarGraphic) removeChild(progressBarGraphic);
    progressBarGraphic = nullptr;
    if (maskGraphic) removeChild(maskGraphic);
    maskGraphic = nullptr;
    removeEventListener(fw::Event::ENTER_FRAME, this, &TimerBar::this_onEnterFrame);
}

}  // namespace game
