/*
 * Forwards each static call to the runner of the current runtime's StageTweens. Only tween and
 * timer go through runnerForNewTween, so only starting something installs the stage's enter-frame
 * listener; stop, unload, reset and activeCount use the runner as it stands.
 */
#include "tween/Actuate.h"

#include "tween/StageTweens.h"

namespace tween {

TweenHandle Actuate::tween(const std::shared_ptr<fw::DisplayObject>& target, double seconds,
                           std::initializer_list<std::pair<Prop, double>> props, bool overwrite) {
    return StageTweens::current().runnerForNewTween().tween(target, seconds, props, overwrite);
}

TweenHandle Actuate::timer(double seconds) { return StageTweens::current().runnerForNewTween().timer(seconds); }

void Actuate::stop(const std::shared_ptr<fw::DisplayObject>& target, std::initializer_list<Prop> props,
                   bool complete) {
    // Like every call here, this throws std::logic_error when the runtime has no StageTweens.
    StageTweens::current().runner().stop(target, props, complete);
}

void Actuate::unload(const TweenHandle& handle) { StageTweens::current().runner().unload(handle); }

void Actuate::reset() { StageTweens::current().runner().reset(); }

size_t Actuate::activeCount() { return StageTweens::current().runner().activeCount(); }

}  // namespace tween
