#pragma once
#include <memory>
#include <string>

#include "game/scenes/Scene.h"
#include "platform/events/Event.h"

namespace game {

// Asks the player to confirm leaving or restarting a level; the question is drawn on the
// background picture. Closes itself with "OK_BUTTON_CLICK" (yes) or "CANCEL_BUTTON_CLICK" (no).
class AreYouSurePrompt : public Scene {
public:
    AreYouSurePrompt();

    void dispose() override;
    virtual void yes_onClick(fw::Event& event);
    virtual void no_onClick(fw::Event& event);

    std::string className() const override { return "com.dorvix.tessalund.scenes.AreYouSurePrompt"; }

    std::shared_ptr<fw::Sprite> backgroundGraphic;
    std::shared_ptr<fw::Sprite> buttonGraphicYes;
    std::shared_ptr<fw::Sprite> buttonGraphicNo;
};

}  // namespace game
