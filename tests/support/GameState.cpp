/*
 * Clears each global in the header's order; the shared generator goes back to seed 0 in every
 * case, so random draws start alike.
 */
#include "support/GameState.h"

#include "game/Assets.h"
#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "tween/Actuate.h"

void resetGameState() {
    tween::Actuate::reset();
    game::SceneManager::resetInstance();
    game::SoundManager::resetInstance();
    game::Utils::loadGraphicCache.clear();
    game::Utils::setRandomSeed(0);
    game::Assets::initialized = false;
    game::Assets::resourceNames.clear();
    game::Assets::resourceTypes.clear();
}
