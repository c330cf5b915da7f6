#pragma once
#include <functional>
#include <memory>

#include "tween/Easing.h"

namespace tween {

class Tween;

// Shared handle of a tween or timer. The settings are chained right after the start:
//   Actuate::tween(obj, 1.0, {{Prop::Y, 250}}).ease(Linear::easeNone()).repeat().reflect();
// An empty handle ignores every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle ease(Ease ease) const;
    TweenHandle delay(double seconds) const;
    TweenHandle repeat(int times = -1) const;  // extra runs; -1 for ever
    TweenHandle reflect(bool on = true) const;
    TweenHandle onComplete(std::function<void()> fn) const;

    // Still in the runner (not finished, stopped or unloaded).
    bool active() const;
    explicit operator bool() const { return tween_ != nullptr; }
    bool operator==(const TweenHandle& other) const { return tween_ == other.tween_; }

    const std::shared_ptr<Tween>& tween() const { return tween_; }

private:
    std::shared_ptr<Tween> tween_;
};

}  // namespace tween
