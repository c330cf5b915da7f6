#include "tween/Actuate.h"

#include <vector>

#include "platform/display/Lib.h"
#include "tween/Tween.h"
#include "tween/TweenEngine.h"

namespace tween {

TweenHandle Actuate::tween(const std::shared_ptr<fw::DisplayObject>& target, double seconds,
                           std::initializer_list<std::pair<Prop, double>> props, bool overwrite) {
    auto fresh = std::make_shared<Tween>(target, false, seconds, fw::Lib::getTimer());
    std::vector<Prop> named;
    for (const auto& [prop, value] : props) {
        fresh->addProp(prop, value);
        named.push_back(prop);
    }
    auto& engine = TweenEngine::instance();
    if (overwrite) engine.overwrite(target.get(), *fresh, named);
    engine.add(fresh);
    return TweenHandle(fresh);
}

TweenHandle Actuate::timer(double seconds) {
    auto fresh = std::make_shared<Tween>(nullptr, true, seconds, fw::Lib::getTimer());
    TweenEngine::instance().add(fresh);
    return TweenHandle(fresh);
}

void Actuate::stop(const std::shared_ptr<fw::DisplayObject>& target, std::initializer_list<Prop> props,
                   bool complete) {
    TweenEngine::instance().stop(target.get(), std::vector<Prop>(props), complete);
}

void Actuate::unload(const TweenHandle& handle) { TweenEngine::instance().unload(handle.tween()); }

void Actuate::reset() { TweenEngine::instance().reset(); }

size_t Actuate::activeCount() { return TweenEngine::instance().activeCount(); }

}  // namespace tween
