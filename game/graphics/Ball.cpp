/*
 * Builds one ball sprite from a coloured picture, with an optional shadow picture under it, and
 * fades both in while the ball is already live. The play scene drives it through its setters: the
 * target zones are a list it can clear and refill, currentZone is stored as given, and
 * setHasEnteredValidZone turns a change of validity into a sound. hide fades the pictures and
 * marks the ball inactive, and step moves the shadow each frame.
 */
#include "game/graphics/Ball.h"

#include "game/GameConfig.h"
#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "platform/system/Log.h"
#include "tween/Actuate.h"

namespace game {

namespace {
std::shared_ptr<fw::Sprite> loadSprite(const std::string& path) {
    return std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic(path, true));
}

void fadeIn(const std::shared_ptr<fw::Sprite>& picture) {
    picture->alpha = 0;
    tween::Actuate::tween(picture, GameConfig::ballFadeInDuration, {{tween::Prop::Alpha, 1.0}});
}
}  // namespace

// The target zone list starts with just the given zone; addTargetZone appends to it, duplicates
// included.
Ball::Ball(const std::string& color, double speed, int targetZone, bool renderShadow) {
    fw::Log::write("Ball", __LINE__, "TARGET ZONE " + std::to_string(targetZone));
    targetZonesIndexArray = {targetZone};
    movementSpeed = speed;
    active = true;
    this->color = color;
    currentZone = -2;
    isInValidZone = false;
    this->renderShadow = renderShadow;
    // The shadow is added first, so the ball picture added after it is drawn over it.
    if (renderShadow) {
        graphicShadow = loadSprite("images/ball_shadow.png");
        addChild(graphicShadow);
        fadeIn(graphicShadow);
    }
    // The colour goes straight into the file name, so "red" loads images/ball_red.png.
    ballGraphic = loadSprite("images/ball_" + color + ".png");
    points = 1;
    addChild(ballGraphic);
    // The ball is live at once; only its picture fades in.
    fadeIn(ballGraphic);
}

std::vector<int>& Ball::getTargetZones() { return targetZonesIndexArray; }

void Ball::clearTargetZones() { targetZonesIndexArray = {}; }

void Ball::addTargetZone(int zone) { targetZonesIndexArray.push_back(zone); }

// Only a change makes a sound, so a ball resting at home stays quiet.
void Ball::setHasEnteredValidZone(bool value) {
    if (value == isInValidZone) return;
    isInValidZone = value;
    SoundManager::getInstance().playSound(value ? "sounds/ballCorrect.wav" : "sounds/ballIncorrect.wav");
}

void Ball::setCurrentZone(int zone) { currentZone = zone; }

// active goes false at once, not when the half-second fade ends.
void Ball::hide() {
    tween::Actuate::tween(ballGraphic, 0.5, {{tween::Prop::Alpha, 0.0}});
    if (graphicShadow) tween::Actuate::tween(graphicShadow, 0.5, {{tween::Prop::Alpha, 0.0}});
    active = false;
}

fw::Point Ball::getCenter() { return {x + width() * 0.5, y + height() * 0.5}; }

// The shadow moves away from the point (512, 384) by 1% of the ball centre's distance from it: a
// centre at x 612 puts the shadow 1 pixel right of the ball picture, and one at 412 puts it 1
// pixel left.
void Ball::step() {
    if (!renderShadow || !graphicShadow) return;
    graphicShadow->x = ballGraphic->x - (512 - (x + width() * 0.5)) * 0.01;
    graphicShadow->y = ballGraphic->y - (384 - (y + height() * 0.5)) * 0.01;
}

}  // namespace game
