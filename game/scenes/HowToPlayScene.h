#pragma once
#include <memory>
#include <string>

#include "game/scenes/Scene.h"
#include "platform/events/Event.h"
#include "tween/TweenHandle.h"

namespace game {

// The tutorial over the first level: the background explains the game, a hand strokes up
// and down for ever to show the drag, and continue closes the pop-up without a result.
class HowToPlayScene : public Scene {
public:
    HowToPlayScene();

    void dispose() override;
    virtual void ok_onClick(fw::Event& event);

    std::string className() const override { return "com.dorvix.tessalund.scenes.HowToPlayScene"; }

    static constexpr double kButtonY = 450;
    static constexpr double kHandX = 130;
    static constexpr double kHandLowY = 350;
    static constexpr double kHandHighY = 250;

    std::shared_ptr<fw::Sprite> backgroundGraphic;
    std::shared_ptr<fw::Sprite> buttonGraphic;
    std::shared_ptr<fw::Sprite> handGraphic;
    tween::TweenHandle actInst;
};

}  // namespace game
