#pragma once
#include <memory>
#include <string>

#include "game/scenes/Scene.h"
#include "platform/events/Event.h"

namespace game {

// Shown when the level timer runs out; its one button closes it without a result and the
// play scene restarts the level.
class GameOverScene : public Scene {
public:
    GameOverScene();

    void dispose() override;
    virtual void home_onClick(fw::Event& event);

    std::string className() const override { return "com.dorvix.tessalund.scenes.GameOverScene"; }

    std::shared_ptr<fw::Sprite> backgroundGraphic;
    std::shared_ptr<fw::Sprite> buttonGraphic;
};

}  // namespace game
