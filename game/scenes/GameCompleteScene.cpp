/*
 * Builds the closing screen: a background, home and rate buttons centred on it, then a ray burst
 * that turns for ever and a logo that grows in with an elastic ease. Home replaces this scene with
 * a new title screen through a fade. Rate sends one request to the webOS application manager with
 * JSON naming the catalogue page, then disables the button. The buttons are set up before
 * startPresentation, which reads the background's size and adds its decoration above them.
 */
#include "game/scenes/GameCompleteScene.h"

#include <nlohmann/json.hpp>

#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "game/scenes/TitleScreen.h"
#include "platform/events/MouseEvent.h"
#include "platform/webos/WebOS.h"
#include "tween/Actuate.h"

namespace game {

namespace {
std::shared_ptr<fw::Sprite> loadSprite(const std::string& path) {
    return std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic(path, true));
}
}  // namespace

GameCompleteScene::GameCompleteScene() {
    backgroundImage = Ui::makePicture(*this, "images/gameComplete_BG.png", 0, 0);
    const double bgW = backgroundImage->width();

    // Centred, but a half pixel is kept here.
    buttonGraphicHome = loadSprite("images/button_home_long.png");
    // With a background 1024 wide and a button 301 wide, this gives 361.5.
    buttonGraphicHome->x = bgW / 2 - buttonGraphicHome->width() / 2;
    buttonGraphicHome->y = 625;
    buttonGraphicHome->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &GameCompleteScene::goToTitleScreen);
    addChild(buttonGraphicHome);

    buttonGraphicRate = loadSprite("images/button_rate.png");
    buttonGraphicRate->x = bgW / 2 - buttonGraphicRate->width() / 2;
    // The rate button sits 70 pixels above home.
    buttonGraphicRate->y = 555;
    buttonGraphicRate->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &GameCompleteScene::goToRateUs);
    addChild(buttonGraphicRate);

    startPresentation();
}

void GameCompleteScene::startPresentation() {
    using tween::Prop;
    const double bgW = backgroundImage->width();
    const double bgH = backgroundImage->height();

    spinningRaysAnchorSprite = std::make_shared<AnchoredSprite>(loadSprite("images/gameComplete_Shine.png"));
    // Presses hit by bounds, and the turning burst's bounds sweep over the rate button:
    // the decoration must never swallow a press meant for a button below it.
    spinningRaysAnchorSprite->mouseEnabled = false;
    spinningRaysAnchorSprite->mouseChildren = false;
    addChild(spinningRaysAnchorSprite);
    // The rays are placed at a quarter of the background's width and height, rounded.
    spinningRaysAnchorSprite->x = Ui::round(bgW * 0.25);
    spinningRaysAnchorSprite->y = Ui::round(bgH * 0.25);
    // Linear and repeating: the burst turns 359 degrees at an even speed over each
    // personalBestAwardSpinDuration, then starts over.
    tween::Actuate::tween(spinningRaysAnchorSprite, GameConfig::personalBestAwardSpinDuration,
                          {{Prop::Rotation, 359}})
        .ease(tween::Linear::easeNone())
        .repeat();

    plumixLogo = loadSprite("images/Logo.png");
    addChild(plumixLogo);
    // The tween's X and Y targets equal the starting place, so only scale and alpha visibly
    // change.
    const double tx = bgW * 0.16;
    const double ty = bgH * 0.01;
    // Grows out of its own top-left corner, not out of its centre.
    plumixLogo->x = Ui::round(tx);
    plumixLogo->y = Ui::round(ty);
    plumixLogo->scaleX = plumixLogo->scaleY = 0;
    plumixLogo->alpha = 0;
    // The elastic ease overshoots full size before settling, over titleScreenDuration.
    tween::Actuate::tween(plumixLogo, GameConfig::titleScreenDuration,
                          {{Prop::ScaleX, 1.0}, {Prop::ScaleY, 1.0}, {Prop::Alpha, 1}, {Prop::X, tx}, {Prop::Y, ty}})
        .ease(tween::Elastic::easeOut(0.1, 0.4));
}

void GameCompleteScene::goToTitleScreen(fw::Event&) {
    Ui::pressBounce(buttonGraphicHome);
    // A fresh title screen is built for each press.
    auto titleScreen = std::make_shared<TitleScreen>();
    SceneManager::getInstance().transitionToSceneFade(titleScreen, GameConfig::sceneTransitionDuration);
}

std::string GameCompleteScene::rateRequestParameters() {
    const std::string target = std::string(PLUMIX_CATALOGUE_ADDRESS) + "/appredirect/?packageid=com.dorvix.plumix";
    // dump() gives compact JSON with the string escaped, so the whole address stays one quoted
    // value.
    return nlohmann::json{{"target", target}}.dump();
}

// Nothing comes back from the platform, so the button goes off whatever happened: one
// request per visit.
void GameCompleteScene::goToRateUs(fw::Event&) {
    Ui::pressBounce(buttonGraphicRate);
    // kServiceMethod asks the platform to open an application; the JSON says which page.
    fw::WebOS::PDLServiceCall(kServiceMethod, rateRequestParameters());
    Ui::disable(*buttonGraphicRate, 0.6, true);
}

// Each button leaves the display list, loses its listener and is released; the logo and background
// follow.
void GameCompleteScene::dispose() {
    removeChild(buttonGraphicHome);
    buttonGraphicHome->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &GameCompleteScene::goToTitleScreen);
    buttonGraphicHome = nullptr;
    removeChild(buttonGraphicRate);
    buttonGraphicRate->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &GameCompleteScene::goToRateUs);
    buttonGraphicRate = nullptr;
    removeChild(plumixLogo);
    plumixLogo = nullptr;
    removeChild(backgroundImage);
    backgroundImage = nullptr;
    if (spinningRaysAnchorSprite) {
        spinningRaysAnchorSprite->dispose();
        removeChild(spinningRaysAnchorSprite);
        spinningRaysAnchorSprite = nullptr;
    }
}

}  // namespace game
