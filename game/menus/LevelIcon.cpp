/*
 * Builds a level picker tile: a faded-in picture chosen from the lock and star state, and a
 * centred label with the level's name. The setters only store values; neither the picture nor the
 * label changes after construction.
 */
#include "game/menus/LevelIcon.h"

#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "platform/text/TextFormat.h"
#include "tween/Actuate.h"

namespace game {

LevelIcon::LevelIcon(std::shared_ptr<Level> level, int stars, bool locked, const std::string& picture)
    : isLocked(locked), completionValue(stars), abstractLevel(std::move(level)) {
    backgroundSprite = std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic(pictureFor(stars, locked, picture), true));
    backgroundSprite->alpha = 0;
    tween::Actuate::tween(backgroundSprite, kFadeInSeconds, {{tween::Prop::Alpha, 1}});
    addChild(backgroundSprite);

    // The generated level has no name worth showing, and a locked tile shows none.
    std::string text;
    // The lock check comes second, so it blanks even a real name.
    if (abstractLevel->getName() != "Random") text = abstractLevel->getName();
    if (isLocked) text = "";
    iconLabel = Ui::makeLabel("fonts/BRITANIC.TTF", 0, kLabelY, kLabelWidth, 0xF6EE23, text,
                              fw::TextFormatAlign::CENTER, 40);
    addChild(iconLabel);
}

// An explicit picture wins over both states; otherwise a locked tile shows the lock picture, and
// an open one with 2 stars shows images/levelBox_2stars.png.
std::string LevelIcon::pictureFor(int stars, bool locked, const std::string& picture) {
    if (!picture.empty()) return picture;
    if (locked) return "images/levelBox_locked.png";
    return "images/levelBox_" + std::to_string(stars) + "stars.png";
}

std::shared_ptr<Level> LevelIcon::getAbstractLevel() { return abstractLevel; }

void LevelIcon::setComplete(int value) { completionValue = value; }

void LevelIcon::unlock() { setLockedStatus(false); }

void LevelIcon::lock() { setLockedStatus(true); }

void LevelIcon::setLockedStatus(bool value) { isLocked = value; }

}  // namespace game
