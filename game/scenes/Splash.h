#pragma once
#include <memory>
#include <string>

#include "game/extras/PictureWarmer.h"
#include "game/scenes/Scene.h"
#include "platform/events/Event.h"

namespace game {

// The first scene: one picture for three seconds, then a fade to the title screen.
class Splash : public Scene {
public:
    Splash();

    void dispose() override;
    // A small self-test of the shared generator, written to the log before leaving.
    virtual double randomRange(double min, double max);
    virtual void deb(const std::string& message);
    virtual double small();
    virtual double big();
    virtual void goToTitleScreen();

    std::string className() const override { return "com.dorvix.tessalund.scenes.Splash"; }

    static constexpr double kShowSeconds = 3.0;

    std::shared_ptr<fw::Sprite> backgroundImage;
    // The later screens' pictures, decoded while the splash is up.
    PictureWarmer warmer;

private:
    void warmOnEnterFrame(fw::Event& event);
    bool firstFrameShown_ = false;
};

}  // namespace game
