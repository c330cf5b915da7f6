/*
 * Builds the level choice screen and answers its presses. The constructor adds the background,
 * frame, footer and tile grid. addPickers reads the level file, keeps at most kMaxFileLevels of
 * its levels, adds one generated level and lays them all out eight to a row, each springing in. A
 * press on an unlocked tile fades to a new play scene for that level, and the home button fades
 * back to the title. dispose takes off the listeners this scene added and lets go of its children.
 */
#include "game/scenes/LevelPicker.h"

#include <utility>

#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/LevelFile.h"
#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/TitleScreen.h"
#include "platform/display/Lib.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextFormat.h"
#include "tween/Actuate.h"

namespace game {

LevelPicker::LevelPicker() {
    auto stage = fw::Lib::stage();
    stage->align = fw::StageAlign::TOP_LEFT;
    stage->scaleMode = fw::StageScaleMode::NO_SCALE;
    background = Ui::makePicture(*this, "images/bg_levelChooser.png", 0, 0);
    frameGraphic = Ui::makePicture(*this, "images/frame.png", 0, 0);
    addFooter();
    addPickers(kGridX, kGridY);
}

// The footer waits d pixels below its place, under the bottom edge, and springs up.
void LevelPicker::addFooter() {
    auto stage = fw::Lib::stage();
    const double w = stage->stageWidth;
    const double h = stage->stageHeight;
    // d is a tenth of the stage height, rounded. At 768 high it is 77, so the bar starts at 705 +
    // 77 = 782, below the bottom edge.
    const int d = Ui::round(h * 0.1);

    footerBar = Ui::makePicture(*this, "images/footerInner.png", Ui::round(w * 0.016), Ui::round(h * 0.918) + d);

    homeButton = std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic("images/button_home.png", true));
    homeButton->x = Ui::round(w * 0.023);
    homeButton->y = Ui::round(h * 0.926);
    homeButton->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &LevelPicker::home_onClick);
    addChild(homeButton);
    // The button is placed at its resting spot first and only then moved d down, so the tween
    // below treats it the same way as the other two parts.
    homeButton->y += d;

    chooseLevelPrompt = Ui::makeLabel("fonts/CreteRound-Regular.ttf", Ui::round(w * 0.765), Ui::round(h * 0.93) + d,
                                      200, 0xFFFFFF, "Choose a Level", fw::TextFormatAlign::RIGHT, 26);
    addChild(chooseLevelPrompt);

    using tween::Prop;
    // Each tween keeps x as it is and ends at the part's current y less d, so all three parts come
    // back to their resting places after a one-second wait.
    for (const std::shared_ptr<fw::DisplayObject>& part :
         {std::shared_ptr<fw::DisplayObject>(chooseLevelPrompt), std::shared_ptr<fw::DisplayObject>(homeButton),
          std::shared_ptr<fw::DisplayObject>(footerBar)}) {
        tween::Actuate::tween(part, GameConfig::levelPickerDuration, {{Prop::X, part->x}, {Prop::Y, part->y - d}})
            .ease(tween::Elastic::easeOut(0.1, 0.4))
            .delay(1.0);
    }
}

void LevelPicker::addPickers(double x0, double y0) {
    LevelFile file = LevelFile::read();
    // The picker has nothing to offer without the file's levels: a bad file ends the game with its reason.
    if (file.error) throw *file.error;
    std::vector<std::shared_ptr<Level>> levels = std::move(file.levels);
    // Levels beyond the progress entries are dropped before the generated level is appended, so
    // that level always comes last and never counts against the limit.
    if (levels.size() > kMaxFileLevels) levels.resize(kMaxFileLevels);
    levelIcons.clear();
    levels.push_back(Utils::generateRandomLevel());

    int column = 0;
    int row = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        auto tile = makeTile(levels[i], static_cast<int>(i));
        tile->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &LevelPicker::icon_onClick);
        addChild(tile);
        levelIcons.push_back(tile);

        const double w = tile->width();
        const double h = tile->height();
        // With tiles 100 wide, column 2 lands at 70 + 16 + 2 × 116 = 318. Rows have no gap between
        // them, and each sits one tile height further down.
        const double tx = x0 + kGap + column * (w + kGap);
        const double ty = y0 + row * h;
        // Columns spring in from left to right, every row at once.
        Ui::popIn(tile, tx, ty, GameConfig::levelPickerDuration, 1.0 + 0.03 * column);
        // The count wraps after column kColumns - 1, so the ninth tile (i = 8) starts row 1 at
        // column 0.
        if (++column > kColumns - 1) {
            column = 0;
            ++row;
        }
    }
}

// A tile shows the progress entry of its place in the file, whatever its name says; a
// level named "Random" is the generated kind and has no entry.
std::shared_ptr<LevelIcon> LevelPicker::makeTile(const std::shared_ptr<Level>& level, int index) {
    // The generated tile is never locked and shows no stars, whatever the progress entries hold.
    if (level->getName() == "Random") return std::make_shared<LevelIcon>(level, 0, false, "images/levelBox_random.png");
    const int stars = Utils::getAchievementForLevel(index);
    const bool locked = Utils::isLevelLocked(index);
    return std::make_shared<LevelIcon>(level, stars, locked);
}

void LevelPicker::icon_onClick(fw::Event& event) {
    auto tile = std::dynamic_pointer_cast<LevelIcon>(event.currentTarget);
    // A press whose target is not a LevelIcon does nothing.
    if (!tile) return;
    SoundManager::getInstance().playSound("sounds/buttonPress2.wav");
    // Locked tiles still play the sound and bounce, but they start nothing.
    if (!tile->isLocked) {
        auto game = std::make_shared<Game>(fw::Point(30, 30), fw::Point(994, 678));
        game->initializeGame(tile->getAbstractLevel());
        auto& manager = SceneManager::getInstance();
        manager.transitionToSceneFade(game, GameConfig::sceneTransitionDuration);
        // The first level teaches the drag; its scene starts once this pop-up closes.
        if (tile->getAbstractLevel()->getName() == "1" && !manager.isDisplayingModalDialog())
            manager.presentModalScene(std::make_shared<HowToPlayScene>(), GameConfig::sceneTransitionDuration);
    }
    Ui::pressBounce(tile, false);
}

void LevelPicker::home_onClick(fw::Event&) {
    Ui::pressBounce(homeButton, false);
    auto titleScreen = std::make_shared<TitleScreen>();
    Ui::playClick();
    SceneManager::getInstance().transitionToSceneFade(titleScreen, GameConfig::sceneTransitionDuration);
}

void LevelPicker::removeIcon(const std::shared_ptr<LevelIcon>& tile) {
    // This must be the same handler that addPickers registered, or the tile would keep calling
    // back into this scene.
    tile->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &LevelPicker::icon_onClick);
    removeChild(tile);
}

void LevelPicker::dispose() {
    removeChild(frameGraphic);
    frameGraphic = nullptr;
    removeChild(background);
    background = nullptr;
    removeChild(footerBar);
    footerBar = nullptr;
    // The home listener is taken off before the button is released, so no later press reaches a
    // disposed scene.
    homeButton->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &LevelPicker::home_onClick);
    removeChild(homeButton);
    homeButton = nullptr;
    removeChild(chooseLevelPrompt);
    chooseLevelPrompt = nullptr;
    for (auto& tile : levelIcons)
        if (tile) removeIcon(tile);
    levelIcons.clear();
}

}  // namespace game
