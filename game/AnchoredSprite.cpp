/*
 * Wraps one sprite shifted by half its size, centring it on the wrapper's origin; half-sizes read
 * 0 after dispose.
 */
#include "game/AnchoredSprite.h"

namespace game {

// A 100-wide sprite at x 10 ends at x -40.
AnchoredSprite::AnchoredSprite(std::shared_ptr<fw::Sprite> sprite) : displaySprite(std::move(sprite)) {
    displaySprite->x = displaySprite->x - displaySprite->width() / 2;
    displaySprite->y = displaySprite->y - displaySprite->height() / 2;
    addChild(displaySprite);
}

double AnchoredSprite::getW() { return displaySprite ? displaySprite->width() / 2 : 0; }

double AnchoredSprite::getH() { return displaySprite ? displaySprite->height() / 2 : 0; }

void AnchoredSprite::lockToSprite() {
    x += getW();
    y += getH();
}

void AnchoredSprite::dispose() {
    if (!displaySprite) return;
    removeChild(displaySprite);
    displaySprite = nullptr;
}

}  // namespace game
