/*
 * Implements callback listeners and the dispatch loop. Listeners live per type in shared nodes,
 * and dispatching runs over a snapshot of that type's list, with this object as both target and
 * current target. Adding or removing an enter-frame listener adjusts a per-object count and a
 * process-wide atomic total together. The destructor subtracts whatever this object still counts,
 * so the total drops its listeners when it dies.
 */
#include "platform/events/EventDispatcher.h"

#include <atomic>

namespace fw {
namespace {
// Sum of enterFrameHere_ over live dispatchers; atomic, so concurrent increments and decrements
// never lose a count.
std::atomic<long> gEnterFrameListeners{0};
bool isEnterFrame(const std::string& type) { return type == Event::ENTER_FRAME; }
}  // namespace

EventDispatcher::~EventDispatcher() { gEnterFrameListeners -= enterFrameHere_; }

long EventDispatcher::enterFrameListeners() { return gEnterFrameListeners.load(); }

void EventDispatcher::noteAdded(const std::string& type) {
    if (!isEnterFrame(type)) return;
    ++enterFrameHere_;
    ++gEnterFrameListeners;
}

void EventDispatcher::noteRemoved(const std::string& type) {
    if (!isEnterFrame(type)) return;
    --enterFrameHere_;
    --gEnterFrameListeners;
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type,
                                                              std::function<void(Event&)> fn) {
    Listener l;
    // Ids start at 1 and rise per dispatcher, so 0 never names a callback listener.
    l.id = nextId_++;
    l.call = std::move(fn);
    listeners_[type].push_back(std::make_shared<Listener>(std::move(l)));
    noteAdded(type);
    return listeners_[type].back()->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& v = it->second;
    for (size_t i = 0; i < v.size(); ++i) {
        // Member-function listeners keep id 0, so the id != 0 test stops a zero id from removing
        // one of them.
        if (v[i]->id == id && id != 0) {
            // Flags the shared node, so a dispatch already running over a snapshot that holds it
            // will skip it.
            v[i]->removed = true;
            v.erase(v.begin() + static_cast<long>(i));
            noteRemoved(type);
            return;
        }
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const { return listenerCount(type) > 0; }

size_t EventDispatcher::listenerCount(const std::string& type) const {
    auto it = listeners_.find(type);
    return it == listeners_.end() ? 0 : it->second.size();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // Empty when no shared_ptr owns this object; target is then null.
    auto self = weak_from_this().lock();
    event.target = self;
    invokeListeners(event);
    return true;
}

void EventDispatcher::invokeListeners(Event& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end() || it->second.empty()) return;
    // Copy first: a handler may add or remove listeners (even its own) while we call.
    std::vector<std::shared_ptr<Listener>> snapshot = it->second;
    auto self = weak_from_this().lock();  // keep this dispatcher alive through the calls
    event.currentTarget = self;
    for (auto& l : snapshot) {
        // Set when a handler earlier in this same dispatch removed the listener.
        if (l->removed) continue;
        std::shared_ptr<void> pinned;
        if (l->pin) {
            // The owner is a dispatcher: skip a listener whose owner is gone, and keep a
            // live owner alive while its handler runs.
            if (l->ownerLifetime.expired()) continue;
            pinned = l->pin();
        }
        l->call(event);
        // Restored after each handler, since a handler may have changed it.
        event.currentTarget = self;
    }
}

}  // namespace fw
