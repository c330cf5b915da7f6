#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "game/extras/Utils.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"

namespace game {

namespace {
double stageYOf(const fw::Event& event) {
    if (auto* touch = dynamic_cast<const fw::TouchEvent*>(&event)) return touch->stageY;
    if (auto* mouse = dynamic_cast<const fw::MouseEvent*>(&event)) return mouse->stageY;
    return 0;
}
}  // namespace

void Game::onDown(fw::Event& event) {
    if (SceneManager::getInstance().isDisplayingModalDialog()) return;
    for (size_t i = 0; i < barriers.size(); ++i) barriers[i]->grab(event);
}

// Each barrier's drag decides where the move leaves it: the holding touch carries it
// vertically, and a move that would take its gap past a wall is undone whole.
void Game::onMove(fw::Event& event) {
    if (SceneManager::getInstance().isDisplayingModalDialog()) return;
    const int touchId = Utils::getTouchID(event);
    const int sy = static_cast<int>(stageYOf(event));
    const BarrierDrag::Walls walls{wallTop, wallBottom};
    for (size_t i = 0; i < barriers.size(); ++i) {
        Barrier& barrier = *barriers[i];
        const BarrierDrag::Gap gap{static_cast<double>(barrier.barrierBlockHeight), barrier.gapLength};
        barrier.y = barrier.drag().follow(touchId, sy, barrier.y, gap, walls);
    }
}

// A lift lets go even under a pop-up, so no barrier stays stuck to a finger.
void Game::onUp(fw::Event& event) {
    for (size_t i = 0; i < barriers.size(); ++i) barriers[i]->letGo(event);
}

}  // namespace game
