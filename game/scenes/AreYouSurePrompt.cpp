/*
 * Builds a yes/no pop-up over its background picture and answers through the scene manager: yes
 * closes it with the OK result, no with the cancel result. Both buttons listen for mouse-down, and
 * dispose removes those listeners before dropping the pictures.
 */
#include "game/scenes/AreYouSurePrompt.h"

#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "platform/events/MouseEvent.h"

namespace game {

AreYouSurePrompt::AreYouSurePrompt() {
    backgroundGraphic = Ui::makePicture(*this, "images/areYouSure.png", 0, 0);

    // Both buttons are placed by the pop-up's width as measured at that moment.
    const double w = width();
    buttonGraphicYes = std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic("images/button_yes.png", true));
    // w was read while the background was the only child, so it is the background's width; with
    // 400, the yes button sits at 80 minus a quarter of its own width.
    buttonGraphicYes->x = Ui::round(0.2 * w - 0.25 * buttonGraphicYes->width());
    buttonGraphicYes->y = 100;
    buttonGraphicYes->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &AreYouSurePrompt::yes_onClick);
    addChild(buttonGraphicYes);

    // This is measured again with the yes button now a child, so this width also covers that
    // button's bounds; the no button starts at 52.5% of it.
    const double w2 = width();
    buttonGraphicNo = Ui::makePicture(*this, "images/button_no.png", Ui::round(0.525 * w2), 100);
    buttonGraphicNo->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &AreYouSurePrompt::no_onClick);
}

// The scene manager takes the pop-up's input away at once, so only the first press counts.
void AreYouSurePrompt::yes_onClick(fw::Event&) {
    Ui::pressBounce(buttonGraphicYes);
    SceneManager::getInstance().dismissModal(GameConfig::sceneTransitionDuration, Scene::BUTTON_CLICK_OK);
}

void AreYouSurePrompt::no_onClick(fw::Event&) {
    Ui::pressBounce(buttonGraphicNo);
    SceneManager::getInstance().dismissModal(GameConfig::sceneTransitionDuration, Scene::BUTTON_CLICK_CANCEL);
}

// The listeners come off while the buttons still exist; removing them after the pointers are
// cleared would dereference null.
void AreYouSurePrompt::dispose() {
    buttonGraphicNo->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &AreYouSurePrompt::no_onClick);
    buttonGraphicYes->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &AreYouSurePrompt::yes_onClick);
    removeChild(backgroundGraphic);
    backgroundGraphic = nullptr;
    removeChild(buttonGraphicYes);
    buttonGraphicYes = nullptr;
    removeChild(buttonGraphicNo);
    buttonGraphicNo = nullptr;
}

}  // namespace game
