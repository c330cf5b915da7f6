#pragma once
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/events/Event.h"

namespace fw {

// Listeners are identified by (event type, owner, member function), so
//   removeEventListener(type, this, &Game::onDown)
// removes exactly what addEventListener(type, this, &Game::onDown) added.
// A listener never keeps its owner alive: an owner that is itself a dispatcher is
// watched through a lifetime token, and a listener whose owner is gone is skipped.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() : lifetime_(std::make_shared<char>(0)) {}
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    template <class T, class E>
    void addEventListener(const std::string& type, T* owner, void (T::*fn)(E&)) {
        static_assert(std::is_base_of_v<Event, E>, "handlers take an Event or a subclass");
        for (auto& l : listeners_[type])
            if (l->matches(owner, fn)) return;  // the same listener is registered once
        Listener l;
        l.owner = owner;
        l.memberType = &typeid(fn);
        l.member.resize(sizeof(fn));
        std::memcpy(l.member.data(), &fn, sizeof(fn));
        l.ownerLifetime = lifetimeOf(owner);
        l.pin = pinOf(owner);
        l.call = [owner, fn](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) (owner->*fn)(*typed);
        };
        listeners_[type].push_back(std::make_shared<Listener>(std::move(l)));
        noteAdded(type);
    }

    template <class T, class E>
    void removeEventListener(const std::string& type, T* owner, void (T::*fn)(E&)) {
        auto it = listeners_.find(type);
        if (it == listeners_.end()) return;
        auto& v = it->second;
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i]->matches(owner, fn)) {
                v[i]->removed = true;
                v.erase(v.begin() + static_cast<long>(i));
                noteRemoved(type);
                break;
            }
        }
    }

    // Plain callback listeners for code that has no member to name; the result is the
    // key to remove it with.
    using ListenerId = unsigned long;
    ListenerId addEventListener(const std::string& type, std::function<void(Event&)> fn);
    void removeEventListener(const std::string& type, ListenerId id);

    bool hasEventListener(const std::string& type) const;
    size_t listenerCount(const std::string& type) const;

    // Dispatches to this object's listeners only (display objects bubble, see DisplayObject).
    virtual bool dispatchEvent(Event& event);

    // Runs this object's listeners for `event` as the current target.
    void invokeListeners(Event& event);

    std::weak_ptr<void> lifetimeToken() const { return lifetime_; }

    // Enter-frame listeners registered on all dispatchers alive in the process: with none,
    // a frame has no code to run.
    static long enterFrameListeners();
    // hasEventListener(Event::ENTER_FRAME), without a lookup: asked of every display object
    // every frame.
    bool listensForEnterFrame() const { return enterFrameHere_ > 0; }

private:
    struct Listener {
        const void* owner = nullptr;
        const std::type_info* memberType = nullptr;
        std::vector<char> member;
        std::weak_ptr<void> ownerLifetime;           // expired once the owner is destroyed
        std::function<std::shared_ptr<void>()> pin;  // keeps the owner alive during a call
        std::function<void(Event&)> call;
        ListenerId id = 0;
        bool removed = false;

        template <class T, class F>
        bool matches(T* o, F fn) const {
            return owner == o && memberType && *memberType == typeid(fn) && member.size() == sizeof(fn) &&
                   std::memcmp(member.data(), &fn, sizeof(fn)) == 0;
        }
    };

    template <class T>
    static std::weak_ptr<void> lifetimeOf(T* owner) {
        if constexpr (std::is_base_of_v<EventDispatcher, T>)
            return static_cast<const EventDispatcher*>(owner)->lifetime_;
        else
            return {};
    }
    template <class T>
    static std::function<std::shared_ptr<void>()> pinOf(T* owner) {
        if constexpr (std::is_base_of_v<EventDispatcher, T>) {
            auto* d = static_cast<EventDispatcher*>(owner);
            return [d]() -> std::shared_ptr<void> { return d->weak_from_this().lock(); };
        } else {
            return {};
        }
    }

    void noteAdded(const std::string& type);
    void noteRemoved(const std::string& type);

    std::shared_ptr<char> lifetime_;
    std::map<std::string, std::vector<std::shared_ptr<Listener>>> listeners_;
    ListenerId nextId_ = 1;
    long enterFrameHere_ = 0;
};

}  // namespace fw
