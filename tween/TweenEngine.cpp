#include "tween/TweenEngine.h"

#include <algorithm>

#include "platform/display/Lib.h"

namespace tween {

// Never destroyed: completions may hold display objects, which must not outlive the
// framework's own statics at exit.
TweenEngine& TweenEngine::instance() {
    static auto* engine = new TweenEngine();
    return *engine;
}

void TweenEngine::add(const std::shared_ptr<Tween>& tween) {
    ensureListener();
    tween->setActive(true);
    tweens_.push_back(tween);
    ++live_;
}

// Installed lazily, and again on a new stage: the framework may have been torn down and
// built anew since the last tween (tests do so), and what ran on the old stage goes with it.
void TweenEngine::ensureListener() {
    auto stage = fw::Lib::stage();
    if (!stage) return;  // no stage yet: the next tween tries again
    if (listener_ != 0 && stage_.lock() == stage) return;
    if (listener_ != 0) reset();
    listener_ = stage->addEventListener(fw::Event::ENTER_FRAME,
                                        [this](fw::Event&) { advance(fw::Lib::getTimer()); });
    stage_ = stage;
}

void TweenEngine::overwrite(const fw::DisplayObject* target, const Tween& fresh, const std::vector<Prop>& props) {
    if (props.empty()) return;
    for (const auto& t : tweensOf(target)) {
        if (t.get() == &fresh) continue;
        // A tween that loses its last property stops without its completion.
        if (t->dropProps(props, false) && !t->hasProps()) dropQuietly(t);
    }
}

void TweenEngine::stop(const fw::DisplayObject* target, const std::vector<Prop>& props, bool complete) {
    for (const auto& t : tweensOf(target)) {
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

void TweenEngine::unload(const std::shared_ptr<Tween>& tween) {
    if (tween) dropQuietly(tween);
}

void TweenEngine::reset() {
    if (auto stage = stage_.lock(); stage && listener_ != 0)
        stage->removeEventListener(fw::Event::ENTER_FRAME, listener_);
    stage_.reset();
    listener_ = 0;
    auto dropped = std::move(tweens_);
    tweens_.clear();
    live_ = 0;
    for (auto& t : dropped) {
        t->setActive(false);
        t->forgetComplete();
    }
}

void TweenEngine::advance(int nowMs) {
    // Completions may start, stop or unload tweens: walk a snapshot, skip what left.
    const auto snapshot = tweens_;
    ++frameDepth_;
    struct Leave {
        TweenEngine& e;
        ~Leave() {
            if (--e.frameDepth_ == 0) e.compact();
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

void TweenEngine::remove(const std::shared_ptr<Tween>& tween) {
    if (!tween->active()) return;
    tween->setActive(false);
    --live_;
    if (frameDepth_ == 0) compact();
}

// Ends a tween without its completion, and lets go of what the completion holds at once
// (a handle kept in a field must not keep a scene alive through it).
void TweenEngine::dropQuietly(const std::shared_ptr<Tween>& tween) {
    remove(tween);
    tween->forgetComplete();
}

void TweenEngine::compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->active(); });
}

std::vector<std::shared_ptr<Tween>> TweenEngine::tweensOf(const fw::DisplayObject* target) const {
    std::vector<std::shared_ptr<Tween>> out;
    if (!target) return out;
    for (const auto& t : tweens_)
        if (t->active() && t->targetIs(target)) out.push_back(t);
    return out;
}

}  // namespace tween
