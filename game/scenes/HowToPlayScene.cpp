/*
 * Builds the tutorial pop-up: a background, a continue button centred on it and a hand picture
 * whose tween repeats without end. Continue bounces the button and closes the pop-up with no
 * result. dispose must halt the hand's tween and release its handle before the pictures go, since
 * only dispose ends it.
 */
#include "game/scenes/HowToPlayScene.h"

#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "platform/events/MouseEvent.h"
#include "tween/Actuate.h"

namespace game {

HowToPlayScene::HowToPlayScene() {
    backgroundGraphic = Ui::makePicture(*this, "images/howToPlayBG.png", 0, 0);

    buttonGraphic = std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic("images/button_continue.png", true));
    buttonGraphic->x = Ui::round(backgroundGraphic->width() / 2 - buttonGraphic->width() / 2);
    buttonGraphic->y = kButtonY;
    buttonGraphic->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &HowToPlayScene::ok_onClick);
    addChild(buttonGraphic);

    // The hand starts at (130, 350) and the tween lifts it to y 250, so it swings between 350 and
    // 250 with an elastic wobble at each end.
    handGraphic = Ui::makePicture(*this, "images/handHowToPlay.png", kHandX, kHandLowY);
    // Up and back down for ever: each repetition runs the other way.
    actInst = tween::Actuate::tween(handGraphic, GameConfig::howToPlayHandDuration, {{tween::Prop::Y, kHandHighY}})
                  .ease(tween::Elastic::easeInOut(1, 0.45))
                  .repeat()
                  .reflect();
}

void HowToPlayScene::ok_onClick(fw::Event&) {
    Ui::pressBounce(buttonGraphic);
    SceneManager::getInstance().dismissModal(GameConfig::sceneTransitionDuration);
}

void HowToPlayScene::dispose() {
    // The hand's tween never ends by itself.
    tween::Actuate::stop(handGraphic);
    // Both the tween running on the sprite and the handle kept in actInst are ended before the
    // hand is removed.
    tween::Actuate::unload(actInst);
    removeChild(handGraphic);
    handGraphic = nullptr;
    // The button's listener is removed before its pointer is cleared.
    buttonGraphic->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &HowToPlayScene::ok_onClick);
    removeChild(backgroundGraphic);
    backgroundGraphic = nullptr;
    removeChild(buttonGraphic);
    buttonGraphic = nullptr;
}

}  // namespace game
