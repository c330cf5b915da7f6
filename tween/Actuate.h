#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>

#include "tween/Easing.h"
#include "tween/Prop.h"
#include "tween/TweenHandle.h"

namespace fw {
class DisplayObject;
}

namespace tween {

// The tween library's entry: works on the current runtime's runner (StageTweens), which
// advances from one enter-frame listener on the stage, on Lib::getTimer(); a tween's
// clock starts when it is made. A runner of one's own (TweenRunner) needs no stage.
class Actuate {
public:
    // Moves the named properties of `target` to the given values over `seconds`
    // (Expo.easeOut unless eased otherwise). With `overwrite`, running tweens of the same
    // object lose these properties, and one left with none stops without its completion.
    // The target is held weakly: once nothing else holds it, the tween ends quietly.
    static TweenHandle tween(const std::shared_ptr<fw::DisplayObject>& target, double seconds,
                             std::initializer_list<std::pair<Prop, double>> props, bool overwrite = true);
    // Completes on the first frame at or after `seconds`.
    static TweenHandle timer(double seconds);
    // Stops the tweens of `target` (only the named properties when some are named); with
    // `complete` they jump to their final values and their completions run.
    static void stop(const std::shared_ptr<fw::DisplayObject>& target, std::initializer_list<Prop> props = {},
                     bool complete = false);
    // Stops that tween without its completion.
    static void unload(const TweenHandle& handle);
    // Drops every tween and timer without their completions.
    static void reset();
    static size_t activeCount();
};

}  // namespace tween
