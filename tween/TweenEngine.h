#pragma once
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "tween/Prop.h"
#include "tween/Tween.h"

namespace fw {
class DisplayObject;
class Stage;
}  // namespace fw

namespace tween {

// The runner behind Actuate: holds every running tween and timer and advances them from
// one enter-frame listener on the stage, on the framework's clock.
class TweenEngine {
public:
    static TweenEngine& instance();

    void add(const std::shared_ptr<Tween>& tween);
    // Takes the properties `fresh` names away from the other tweens of its target.
    void overwrite(const fw::DisplayObject* target, const Tween& fresh, const std::vector<Prop>& props);
    void stop(const fw::DisplayObject* target, const std::vector<Prop>& props, bool complete);
    void unload(const std::shared_ptr<Tween>& tween);
    void reset();
    size_t activeCount() const { return live_; }

    // One frame: every tween that was running when the frame began moves to `nowMs`.
    void advance(int nowMs);

private:
    TweenEngine() = default;

    void ensureListener();
    void remove(const std::shared_ptr<Tween>& tween);
    void dropQuietly(const std::shared_ptr<Tween>& tween);
    void compact();
    std::vector<std::shared_ptr<Tween>> tweensOf(const fw::DisplayObject* target) const;

    std::vector<std::shared_ptr<Tween>> tweens_;  // in start order; may hold removed ones until compact()
    size_t live_ = 0;
    int frameDepth_ = 0;
    std::weak_ptr<fw::Stage> stage_;
    fw::EventDispatcher::ListenerId listener_ = 0;
};

}  // namespace tween
