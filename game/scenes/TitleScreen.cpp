/*
 * Builds the title screen in paint order. First comes a running play scene, then the logo popping
 * in after one second, then the play button sliding up after 1.5 seconds. A press on the button
 * fades to a new level picker. dispose removes the listener and shuts down the demo before
 * releasing it.
 */
#include "game/scenes/TitleScreen.h"

#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "game/gameentities/Level.h"
#include "game/scenes/LevelPicker.h"
#include "platform/display/Lib.h"
#include "platform/events/MouseEvent.h"
#include "tween/Actuate.h"

namespace game {

TitleScreen::TitleScreen() {
    // The demo is added first, so the logo and button draw over it.
    startDemo();
    addLogo();
    addPlayButton();
}

// Untimed and without barriers: the balls drift for as long as the screen is up.
void TitleScreen::startDemo() {
    demo = std::make_shared<Game>(fw::Point(30, 30), fw::Point(994, 678));
    auto level = std::make_shared<Level>("demo", "intro.mp3", -1);
    // This makes eight balls, four of each colour, matching the two zone colours added below.
    for (int i = 0; i < 4; ++i) {
        level->addBall("red", 1.0, 3.0, 1);
        level->addBall("purple", 1.0, 3.0, 0);
    }
    level->addZoneColor("red");
    level->addZoneColor("purple");
    // The level is handed to the game before startGame is called.
    demo->initializeGame(level);
    demo->startGame();
    addChild(demo);
}

void TitleScreen::addLogo() {
    auto stage = fw::Lib::stage();
    plumixLogo = std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic("images/Logo.png", true));
    addChild(plumixLogo);
    // Centred across and at 40% down. For a 400×200 logo on a 1024×768 stage, this gives x 312 and
    // y 207.2.
    const double tx = stage->stageWidth * 0.5 - plumixLogo->width() * 0.5;
    const double ty = stage->stageHeight * 0.4 - plumixLogo->height() * 0.5;
    Ui::popIn(plumixLogo, tx, ty, GameConfig::titleScreenDuration, kLogoDelay);
}

// The button waits transparent, a tenth of the stage lower, then slides up as it fades in.
void TitleScreen::addPlayButton() {
    auto stage = fw::Lib::stage();
    const double d = stage->stageHeight * 0.1;
    playButton = std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic("images/button_play.png", true));
    playButton->x = Ui::round(stage->stageWidth * 0.5 - playButton->width() * 0.5);
    // At 768 high with a 100-high button, this gives 656 + 77 = 733. The tween then lifts the
    // button by the unrounded 76.8.
    playButton->y = Ui::round(stage->stageHeight * 0.985 - playButton->height()) + Ui::round(d);
    playButton->alpha = 0;
    playButton->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &TitleScreen::play_onClick);
    addChild(playButton);
    using tween::Prop;
    tween::Actuate::tween(playButton, GameConfig::titleScreenDuration,
                          {{Prop::Alpha, 1}, {Prop::X, playButton->x}, {Prop::Y, playButton->y - d}})
        .ease(tween::Elastic::easeOut(0.1, 0.4))
        .delay(kPlayButtonDelay);
}

void TitleScreen::play_onClick(fw::Event&) {
    Ui::pressBounce(playButton, false);
    Ui::playClick();
    // The picker reads the level file in its constructor, so a bad file throws out of this
    // handler.
    auto picker = std::make_shared<LevelPicker>();
    SceneManager::getInstance().transitionToSceneFade(picker, GameConfig::sceneTransitionDuration);
}

void TitleScreen::dispose() {
    playButton->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &TitleScreen::play_onClick);
    demo->dispose();
    removeChild(demo);
    demo = nullptr;
    removeChild(playButton);
    playButton = nullptr;
    removeChild(plumixLogo);
    plumixLogo = nullptr;
}

}  // namespace game
