#include "game/Game.h"
#include "game/common/SceneManager.h"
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

// A barrier follows its touch vertically; a move that would take its gap past a wall is
// undone whole, so the barrier does not stop at the limit.
void Game::onMove(fw::Event& event) {
    if (SceneManager::getInstance().isDisplayingModalDialog()) return;
    const int sy = static_cast<int>(stageYOf(event));
    for (size_t i = 0; i < barriers.size(); ++i) {
        const BarrierPtr& barrier = barriers[i];
        if (!barrier->isGrabbed()) continue;
        const auto g = barrier->getGrabPoint(event);
        if (g->x == -1 && g->y == -1) continue;
        const double old = barrier->y;
        barrier->y = sy - g->y;
        const double gapTop = barrier->y + barrier->barrierBlockHeight;
        const double gapBottom = gapTop + barrier->gapLength;
        if (gapTop < wallTop || gapBottom > wallBottom) barrier->y = old;
    }
}

// A lift lets go even under a pop-up, so no barrier stays stuck to a finger.
void Game::onUp(fw::Event& event) {
    for (size_t i = 0; i < barriers.size(); ++i) barriers[i]->letGo(event);
}

}  // namespace game
