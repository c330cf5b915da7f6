#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "tween/Prop.h"
#include "tween/Tween.h"
#include "tween/TweenHandle.h"

namespace fw {
class DisplayObject;
}  // namespace fw

namespace tween {

// Holds running tweens and timers and moves them on in time. It needs no stage: a runner
// of its own keeps its own clock, which starts at 0 and moves only by advance(). The
// application's runner (StageTweens) reads the framework's clock instead and is advanced
// by the stage once a frame.
class TweenRunner {
public:
    using Clock = std::function<int()>;

    // Without a clock the runner keeps its own time.
    explicit TweenRunner(Clock clock = {});
    // Drops what still runs without completions.
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // As Actuate::tween / timer / stop / unload, on this runner; a tween's clock starts
    // at now().
    TweenHandle tween(const std::shared_ptr<fw::DisplayObject>& target, double seconds,
                      std::initializer_list<std::pair<Prop, double>> props, bool overwrite = true);
    TweenHandle timer(double seconds);
    void stop(const std::shared_ptr<fw::DisplayObject>& target, std::initializer_list<Prop> props = {},
              bool complete = false);
    void unload(const TweenHandle& handle);
    // Drops every tween and timer without their completions, and lets go of what those hold.
    void reset();
    size_t activeCount() const { return live_; }

    // The runner's time in milliseconds: the clock's, or its own.
    int now() const { return clock_ ? clock_() : nowMs_; }
    // Moves the runner's own time by `ms` and everything with it.
    void advance(int ms) { advanceTo(nowMs_ + ms); }
    // One step: every tween that was running when the step began moves to `nowMs`.
    void advanceTo(int nowMs);

private:
    void add(const std::shared_ptr<Tween>& tween);
    // Takes the properties `fresh` names away from the other tweens of its target.
    void overwrite(const fw::DisplayObject* target, const Tween& fresh, const std::vector<Prop>& props);
    void remove(const std::shared_ptr<Tween>& tween);
    void dropQuietly(const std::shared_ptr<Tween>& tween);
    void compact();
    std::vector<std::shared_ptr<Tween>> tweensOf(const fw::DisplayObject* target) const;

    Clock clock_;
    int nowMs_ = 0;
    std::vector<std::shared_ptr<Tween>> tweens_;  // in start order; may hold removed ones until compact()
    size_t live_ = 0;
    int stepDepth_ = 0;
};

}  // namespace tween
