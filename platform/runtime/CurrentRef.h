#pragma once
#include <utility>

namespace fw {

// Stands for one piece of the current runtime's state under a name that used to be a
// static (Multitouch::inputMode, the game's picture cache, ...): every use reaches
// through `Resolve` to the runtime that is current at that moment, so callers keep
// writing the name while the state itself lives and dies with its runtime.
template <typename T, T& (*Resolve)()>
class CurrentRef {
public:
    T& get() const { return Resolve(); }
    operator T&() const { return get(); }
    T* operator->() const { return &get(); }

    template <typename U>
    const CurrentRef& operator=(U&& value) const {
        get() = std::forward<U>(value);
        return *this;
    }
    template <typename... Args>
    decltype(auto) operator()(Args&&... args) const {
        return get()(std::forward<Args>(args)...);
    }
};

// The same for a map, with the members the callers use.
template <typename Map, Map& (*Resolve)()>
class CurrentMapRef : public CurrentRef<Map, Resolve> {
public:
    using CurrentRef<Map, Resolve>::get;
    using CurrentRef<Map, Resolve>::operator=;

    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    auto size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    void clear() const { get().clear(); }
    template <typename K>
    auto find(const K& key) const {
        return get().find(key);
    }
    template <typename K>
    auto count(const K& key) const {
        return get().count(key);
    }
    template <typename K>
    auto& at(const K& key) const {
        return get().at(key);
    }
    template <typename K>
    auto erase(const K& key) const {
        return get().erase(key);
    }
    template <typename K>
    auto& operator[](K&& key) const {
        return get()[std::forward<K>(key)];
    }
    template <typename... Args>
    auto emplace(Args&&... args) const {
        return get().emplace(std::forward<Args>(args)...);
    }
};

}  // namespace fw
