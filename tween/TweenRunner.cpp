#include "tween/TweenRunner.h"

#include <algorithm>

namespace tween {

TweenRunner::TweenRunner(Clock clock) : clock_(std::move(clock)) {}

TweenRunner::~TweenRunner() { reset(); }

TweenHandle TweenRunner::tween(const std::shared_ptr<fw::DisplayObject>& target, double seconds,
                               std::initializer_list<std::pair<Prop, double>> props, bool overwrite) {
    auto fresh = std::make_shared<Tween>(target, false, seconds, now());
    std::vector<Prop> named;
    for (const auto& [prop, value] : props) {
        fresh->addProp(prop, value);
        named.push_back(prop);
    }
    if (overwrite) this->overwrite(target.get(), *fresh, named);
    add(fresh);
    return TweenHandle(fresh);
}

TweenHandle TweenRunner::timer(double seconds) {
    auto fresh = std::make_shared<Tween>(nullptr, true, seconds, now());
    add(fresh);
    return TweenHandle(fresh);
}

void TweenRunner::add(const std::shared_ptr<Tween>& tween) {
    tween->setActive(true);
    tweens_.push_back(tween);
    ++live_;
}

void TweenRunner::overwrite(const fw::DisplayObject* target, const Tween& fresh, const std::vector<Prop>& props) {
    if (props.empty()) return;
    for (const auto& t : tweensOf(target)) {
        if (t.get() == &fresh) continue;
        // A tween that loses its last property stops without its completion.
        if (t->dropProps(props, false) && !t->hasProps()) dropQuietly(t);
    }
}

void TweenRunner::stop(const std::shared_ptr<fw::DisplayObject>& target, std::initializer_list<Prop> named,
                       bool complete) {
    const std::vector<Prop> props(named);
    for (const auto& t : tweensOf(target.get())) {
        if (!t->active()) continue;  // stopped by an earlier completion of this call
        if (!props.empty() && (!t->dropProps(props, complete) || t->hasProps())) continue;
        if (!complete) {
            dropQuietly(t);
            continue;
        }
        remove(t);
        t->finish();
        t->fireComplete();
    }
}

void TweenRunner::unload(const TweenHandle& handle) {
    if (handle.tween()) dropQuietly(handle.tween());
}

void TweenRunner::reset() {
    auto dropped = std::move(tweens_);
    tweens_.clear();
    live_ = 0;
    for (auto& t : dropped) {
        t->setActive(false);
        t->forgetComplete();
    }
}

void TweenRunner::advanceTo(int nowMs) {
    nowMs_ = nowMs;
    // Completions may start, stop or unload tweens: walk a snapshot, skip what left.
    const auto snapshot = tweens_;
    ++stepDepth_;
    struct Leave {
        TweenRunner& r;
        ~Leave() {
            if (--r.stepDepth_ == 0) r.compact();
        }
    } leave{*this};
    for (const auto& t : snapshot) {
        if (!t->active()) continue;
        if (t->targetGone()) {
            dropQuietly(t);  // nothing holds the object any more
            continue;
        }
        if (!t->advance(nowMs)) continue;
        remove(t);  // out of the runner before its completion runs
        t->fireComplete();
    }
}

void TweenRunner::remove(const std::shared_ptr<Tween>& tween) {
    if (!tween->active()) return;
    tween->setActive(false);
    --live_;
    if (stepDepth_ == 0) compact();
}

// Ends a tween without its completion, and lets go of what the completion holds at once
// (a handle kept in a field must not keep a scene alive through it).
void TweenRunner::dropQuietly(const std::shared_ptr<Tween>& tween) {
    remove(tween);
    tween->forgetComplete();
}

void TweenRunner::compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->active(); });
}

std::vector<std::shared_ptr<Tween>> TweenRunner::tweensOf(const fw::DisplayObject* target) const {
    std::vector<std::shared_ptr<Tween>> out;
    if (!target) return out;
    for (const auto& t : tweens_)
        if (t->active() && t->targetIs(target)) out.push_back(t);
    return out;
}

}  // namespace tween
