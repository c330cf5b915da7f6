#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "tween/Easing.h"
#include "tween/Prop.h"

namespace fw {
class DisplayObject;
}

namespace tween {

// One running tween or timer (a timer is a tween with no target and no property).
// The runner (TweenRunner) owns it; handles share it.
class Tween {
public:
    // A timer when `target` is null and `isTimer` is set; otherwise a tween of `target`.
    Tween(const std::shared_ptr<fw::DisplayObject>& target, bool isTimer, double seconds, int nowMs);

    void addProp(Prop prop, double to);  // a property named twice keeps the later target

    // Settings, chained through the handle right after the tween is made.
    void setEase(Ease ease);
    void setDelay(double seconds);
    void setRepeat(int times) { repeatsLeft_ = times < 0 ? -1 : times; }
    void setReflect(bool on) { reflect_ = on; }
    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    bool isTimer() const { return isTimer_; }
    bool targetGone() const { return !isTimer_ && target_.expired(); }
    bool targetIs(const fw::DisplayObject* object) const;
    bool hasProps() const { return !channels_.empty(); }

    // Moves the properties to where they belong at `nowMs`; true once the final values
    // are set and the tween is over.
    bool advance(int nowMs);
    // Jumps to the final values (stopping with completion).
    void finish();
    // Drops the named properties (all of them when `props` is empty); with `jumpToEnd` they
    // are first set to their final values. True when any property was dropped.
    bool dropProps(const std::vector<Prop>& props, bool jumpToEnd);

    // Runs the completion at most once and lets go of whatever it holds.
    void fireComplete();
    void forgetComplete() { onComplete_ = nullptr; }

    bool active() const { return active_; }
    void setActive(bool on) { active_ = on; }

private:
    struct Channel {
        Prop prop;
        double from = 0;
        double to = 0;
    };

    void begin();
    bool endWithoutTime();
    void skipCycles(double cycles);
    void apply(double eased);
    void applyEnd(const Channel& c, fw::DisplayObject& target) const;
    bool endsReversed() const;

    std::weak_ptr<fw::DisplayObject> target_;
    bool isTimer_;
    double durationMs_;
    int startMs_;
    double delayMs_ = 0;
    Ease ease_;
    int repeatsLeft_ = 0;  // -1: for ever
    bool reflect_ = false;
    std::function<void()> onComplete_;
    std::vector<Channel> channels_;

    bool started_ = false;    // start values read
    double cycleStartMs_ = 0;
    bool reversed_ = false;   // the running repetition goes from the end back to the start
    bool active_ = false;     // in the runner
};

}  // namespace tween
