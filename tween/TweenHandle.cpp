/*
 * Each setter forwards to the shared Tween when the handle holds one and returns a copy sharing
 * that Tween, so calls chain on one tween.
 */
#include "tween/TweenHandle.h"

#include "tween/Tween.h"

namespace tween {

TweenHandle TweenHandle::ease(Ease ease) const {
    if (tween_) tween_->setEase(std::move(ease));
    return *this;
}

TweenHandle TweenHandle::delay(double seconds) const {
    if (tween_) tween_->setDelay(seconds);
    return *this;
}

TweenHandle TweenHandle::repeat(int times) const {
    if (tween_) tween_->setRepeat(times);
    return *this;
}

TweenHandle TweenHandle::reflect(bool on) const {
    if (tween_) tween_->setReflect(on);
    return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> fn) const {
    if (tween_) tween_->setOnComplete(std::move(fn));
    return *this;
}

// An empty handle counts as inactive.
bool TweenHandle::active() const { return tween_ && tween_->active(); }

}  // namespace tween
