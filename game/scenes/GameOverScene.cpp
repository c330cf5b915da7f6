/*
 * Builds the time-out pop-up: a background with one retry button centred under it. A press bounces
 * the button and closes the pop-up with no result; dispose removes the listener before releasing
 * both pictures.
 */
#include "game/scenes/GameOverScene.h"

#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "platform/events/MouseEvent.h"

namespace game {

GameOverScene::GameOverScene() {
    backgroundGraphic = Ui::makePicture(*this, "images/gameOverBG.png", 0, 0);
    buttonGraphic = std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic("images/button_retry.png", true));
    // The button is centred on the background and rounded: a background 600 wide with a 200-wide
    // button gives 200.
    buttonGraphic->x = Ui::round(backgroundGraphic->width() * 0.5 - buttonGraphic->width() * 0.5);
    buttonGraphic->y = 450;
    buttonGraphic->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &GameOverScene::home_onClick);
    addChild(buttonGraphic);
}

// No result: the play scene restarts the level whatever it receives.
void GameOverScene::home_onClick(fw::Event&) {
    Ui::pressBounce(buttonGraphic);
    SceneManager::getInstance().dismissModal(GameConfig::sceneTransitionDuration);
}

// The listener comes off first, while buttonGraphic still points at the button.
void GameOverScene::dispose() {
    buttonGraphic->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &GameOverScene::home_onClick);
    removeChild(backgroundGraphic);
    backgroundGraphic = nullptr;
    removeChild(buttonGraphic);
    buttonGraphic = nullptr;
}

}  // namespace game
