#pragma once
#include <memory>
#include <string>

#include "game/AnchoredSprite.h"
#include "game/scenes/Scene.h"
#include "platform/events/Event.h"

namespace game {

// The closing screen after the last level: a turning ray burst, the logo growing in, a
// home button back to the title and a rate button that opens the game's catalogue page.
class GameCompleteScene : public Scene {
public:
    GameCompleteScene();

    void dispose() override;
    virtual void goToTitleScreen(fw::Event& event);
    virtual void goToRateUs(fw::Event& event);
    virtual void startPresentation();

    std::string className() const override { return "com.dorvix.tessalund.scenes.GameCompleteScene"; }

    static constexpr const char* kServiceMethod = "palm://com.palm.applicationManager/open";
    // The catalogue request's parameters: {"target":"<catalogue>/appredirect/?packageid=..."}.
    static std::string rateRequestParameters();

    std::shared_ptr<fw::Sprite> backgroundImage;
    std::shared_ptr<fw::Sprite> buttonGraphicHome;
    std::shared_ptr<fw::Sprite> buttonGraphicRate;
    std::shared_ptr<AnchoredSprite> spinningRaysAnchorSprite;
    std::shared_ptr<fw::Sprite> plumixLogo;
};

}  // namespace game
