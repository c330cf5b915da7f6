#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace game {

// Base of every screen and pop-up. The scene manager moves, fades and scales a whole
// scene through its own x, y, alpha and scale, and calls the three hooks below.
class Scene : public fw::Sprite {
public:
    static const std::string BUTTON_CLICK_OK;      // "OK_BUTTON_CLICK"
    static const std::string BUTTON_CLICK_CANCEL;  // "CANCEL_BUTTON_CLICK"
    static const std::string BUTTON_CLICK_RETRY;   // "RETRY_BUTTON_CLICK"
    static const std::string BUTTON_CLICK_HOME;    // "HOME_BUTTON_CLICK"

    Scene() = default;

    // Set by the scene manager when a transition queues the scene for removal.
    bool shouldBeGCD = false;

    virtual void dispose() {}
    virtual void modalWasDismissed(const std::shared_ptr<Scene>& /*scene*/, const std::string& /*result*/ = "") {}
    virtual void finishedTransitioning() {}

    // Full dotted class name, readable at run time (the play scene tells pop-ups apart by it).
    virtual std::string className() const { return "com.dorvix.tessalund.scenes.Scene"; }
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace game
