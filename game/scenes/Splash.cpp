#include "game/scenes/Splash.h"

#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "game/scenes/TitleScreen.h"
#include "platform/system/Log.h"
#include "tween/Actuate.h"

namespace game {

Splash::Splash() {
    backgroundImage = Ui::makePicture(*this, "images/splash.png", 0, 0);
    addEventListener(fw::Event::ENTER_FRAME, this, &Splash::warmOnEnterFrame);
    // The timer may outlive the splash; a gone splash goes nowhere.
    tween::Actuate::timer(kShowSeconds).onComplete([token = lifetimeToken(), this] {
        if (!token.expired()) goToTitleScreen();
    });
}

double Splash::randomRange(double min, double max) { return min + Utils::getNextRandom() * (max - min); }
void Splash::deb(const std::string& message) { fw::Log::write("Splash", __LINE__, message); }

double Splash::small() { return randomRange(0, 10); }

double Splash::big() { return randomRange(100, 1000); }

// First a self-test of the shared generator in the log: its state is still 0 here, so every
// draw is 0, and the title's demo reseeds it, so no level sees these draws.
void Splash::goToTitleScreen() {
    deb("range 0 10");
    deb("range 100 1000");
    for (int i = 0; i < 3; ++i) {
        deb("small " + std::to_string(small()));
        deb("big " + std::to_string(big()));
    }
    // On a slow machine the worker may not be through yet: the title waits here once
    // rather than decoding anything itself.
    warmer.finish();
    removeEventListener(fw::Event::ENTER_FRAME, this, &Splash::warmOnEnterFrame);
    auto titleScreen = std::make_shared<TitleScreen>();
    SceneManager::getInstance().transitionToSceneFade(titleScreen, GameConfig::sceneTransitionDuration);
}

void Splash::dispose() {
    removeEventListener(fw::Event::ENTER_FRAME, this, &Splash::warmOnEnterFrame);
    removeChild(backgroundImage);
    backgroundImage = nullptr;
}

// The worker starts with the first frame, which shows the splash at once; from the
// second frame on each frame takes in at most one finished picture.
void Splash::warmOnEnterFrame(fw::Event&) {
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        warmer.start();
        return;
    }
    if (!warmer.step()) removeEventListener(fw::Event::ENTER_FRAME, this, &Splash::warmOnEnterFrame);
}

}  // namespace game
