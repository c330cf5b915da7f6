#include "tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"

namespace tween {

namespace {
// Seconds as milliseconds, without the binary fraction noise (4.07 s must end at 4070 ms,
// not at 4070.0000000000005).
double toMs(double seconds) {
    const double ms = std::max(0.0, seconds) * 1000;
    const double whole = std::round(ms);
    return std::abs(ms - whole) < 1e-6 ? whole : ms;
}
}  // namespace

Tween::Tween(const std::shared_ptr<fw::DisplayObject>& target, bool isTimer, double seconds, int nowMs)
    : target_(target),
      isTimer_(isTimer),
      durationMs_(toMs(seconds)),
      startMs_(nowMs),
      ease_(Expo::easeOut()) {}

void Tween::addProp(Prop prop, double to) {
    for (auto& c : channels_) {
        if (c.prop == prop) {
            c.to = to;
            return;
        }
    }
    channels_.push_back({prop, 0, to});
}

void Tween::setEase(Ease ease) { ease_ = ease ? std::move(ease) : Expo::easeOut(); }

void Tween::setDelay(double seconds) {
    if (!started_) delayMs_ = toMs(seconds);
}

bool Tween::targetIs(const fw::DisplayObject* object) const {
    if (isTimer_ || !object) return false;
    auto t = target_.lock();
    return t.get() == object;
}

void Tween::begin() {
    started_ = true;
    cycleStartMs_ = startMs_ + delayMs_;
    auto t = target_.lock();
    if (!t) return;
    for (auto& c : channels_) c.from = getProp(*t, c.prop);
}

bool Tween::advance(int nowMs) {
    if (!started_) {
        if (nowMs < startMs_ + delayMs_) return false;
        begin();
    }
    if (durationMs_ <= 0) return endWithoutTime();
    const double elapsed = nowMs - cycleStartMs_;
    if (elapsed < durationMs_) {
        apply(ease_(elapsed / durationMs_));
        return false;
    }
    // A late frame may have passed the end of several repetitions at once.
    const double ended = std::floor(elapsed / durationMs_);
    if (repeatsLeft_ >= 0 && ended > repeatsLeft_) {
        skipCycles(repeatsLeft_);
        apply(1);
        return true;
    }
    skipCycles(ended);
    apply(ease_((nowMs - cycleStartMs_) / durationMs_));
    return false;
}

// A tween without duration ends one repetition per frame, so one repeated for ever
// cannot lock up the frame.
bool Tween::endWithoutTime() {
    apply(1);
    if (repeatsLeft_ == 0) return true;
    skipCycles(1);
    return false;
}

void Tween::skipCycles(double cycles) {
    if (cycles <= 0) return;
    cycleStartMs_ += cycles * durationMs_;
    if (repeatsLeft_ > 0) repeatsLeft_ -= static_cast<int>(cycles);
    if (reflect_ && std::fmod(cycles, 2) == 1) reversed_ = !reversed_;
}

void Tween::apply(double eased) {
    if (channels_.empty()) return;
    auto t = target_.lock();
    if (!t) return;
    for (const auto& c : channels_) {
        if (eased == 1) {
            applyEnd(c, *t);
            continue;
        }
        const double a = reversed_ ? c.to : c.from;
        const double b = reversed_ ? c.from : c.to;
        setProp(*t, c.prop, a + (b - a) * eased);
    }
}

// The end of the running repetition, set exactly rather than through the arithmetic.
void Tween::applyEnd(const Channel& c, fw::DisplayObject& target) const {
    setProp(target, c.prop, reversed_ ? c.from : c.to);
}

// Where the last repetition ends: reflected tweens with an odd number of repeats come
// back to the start. A tween repeated for ever ends with the running repetition.
bool Tween::endsReversed() const {
    if (!reflect_ || repeatsLeft_ <= 0) return reversed_;
    return (repeatsLeft_ % 2 == 1) ? !reversed_ : reversed_;
}

void Tween::finish() {
    if (!started_) begin();
    reversed_ = endsReversed();
    repeatsLeft_ = 0;
    apply(1);
}

bool Tween::dropProps(const std::vector<Prop>& props, bool jumpToEnd) {
    auto named = [&props](const Channel& c) {
        return props.empty() || std::find(props.begin(), props.end(), c.prop) != props.end();
    };
    if (std::none_of(channels_.begin(), channels_.end(), named)) return false;
    if (jumpToEnd) {
        // Properties that stay keep their own start, read when the delay ends.
        const bool backToStart = endsReversed();
        if (auto t = target_.lock()) {
            for (const auto& c : channels_) {
                if (!named(c)) continue;
                const double from = started_ ? c.from : getProp(*t, c.prop);
                setProp(*t, c.prop, backToStart ? from : c.to);
            }
        }
    }
    std::erase_if(channels_, named);
    return true;
}

void Tween::fireComplete() {
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    if (fn) fn();
}

}  // namespace tween
