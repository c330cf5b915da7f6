#pragma once
#include <memory>
#include <string>

#include "game/scenes/Scene.h"
#include "platform/events/Event.h"

namespace game {

class Game;

// The home screen: a self-running play scene drifts balls behind the logo, and the play
// button fades to the level picker.
class TitleScreen : public Scene {
public:
    TitleScreen();

    void dispose() override;
    virtual void play_onClick(fw::Event& event);

    std::string className() const override { return "com.dorvix.tessalund.scenes.TitleScreen"; }

    static constexpr double kLogoDelay = 1.0;
    static constexpr double kPlayButtonDelay = 1.5;

    std::shared_ptr<fw::Sprite> playButton;
    std::shared_ptr<fw::Sprite> plumixLogo;
    std::shared_ptr<Game> demo;

private:
    void startDemo();
    void addLogo();
    void addPlayButton();
};

}  // namespace game
