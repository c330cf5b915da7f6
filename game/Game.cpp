/*
 * Holds one level's play area, with its origin, size and centre, and pointer listeners of a single
 * kind, touch or mouse, chosen by mMultiTouch. listenForInput and stopListening must see the same
 * mMultiTouch, since each picks its set from it. dispose tears the level down: pending Actuate
 * timers, then listeners, then every tracked child, leaving pointers null and lists empty.
 */
#include "game/Game.h"

#include "game/extras/Utils.h"
#include "platform/display/Lib.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/net/NumberText.h"
#include "tween/Actuate.h"

namespace game {

// mCenter is half the dimensions, not offset by mOrigin: 800 by 600 gives (400, 300).
Game::Game(fw::Point origin, fw::Point dimensions)
    : mOrigin(origin), mDimensions(dimensions), mCenter(dimensions.x * 0.5, dimensions.y * 0.5) {
    reasonForAreYouSure = "";
}

Game::~Game() = default;

// Arguments run max first: max 10, min 2 and a draw of 0.25 give 2 + 0.25 * 8 = 4.
double Game::randomRange(double max, double min) { return min + Utils::getNextRandom() * (max - min); }

void Game::removeBarrier(const BarrierPtr& barrier) { removeChild(barrier); }

void Game::removeBall(const BallPtr& ball) { removeChild(ball); }

// Leading blanks, a sign, decimal digits (or hex after "0x"); a name without digits is 0.
int Game::levelNumber() { return curLevel ? fw::NumberText::parseInt(curLevel->getName()) : 0; }

void Game::listenForInput() {
    auto stage = fw::Lib::stage();
    // The stage listener is added only if a stage exists now; stopListening looks the stage up
    // again to remove it.
    if (mMultiTouch) {
        addEventListener(fw::TouchEvent::TOUCH_BEGIN, this, &Game::onDown);
        addEventListener(fw::TouchEvent::TOUCH_MOVE, this, &Game::onMove);
        addEventListener(fw::TouchEvent::TOUCH_END, this, &Game::onUp);
        if (stage) stage->addEventListener(fw::TouchEvent::TOUCH_END, this, &Game::stage_onUp);
    } else {
        addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &Game::onDown);
        addEventListener(fw::MouseEvent::MOUSE_MOVE, this, &Game::onMove);
        addEventListener(fw::MouseEvent::MOUSE_UP, this, &Game::onUp);
        if (stage) stage->addEventListener(fw::MouseEvent::MOUSE_UP, this, &Game::stage_onUp);
    }
}

// A drag may end outside the stage (on the bars of a resized window), where the lift
// reaches only the stage itself: it still lets go, or the barrier would follow the
// pointer afterwards with no button held.
void Game::stage_onUp(fw::Event& event) {
    // A lift whose target is anything else is left to the game's own onUp listener.
    if (event.target == fw::Lib::stage()) onUp(event);
}

// The frame listener and the input listeners of the kind chosen at set-up.
void Game::stopListening() {
    // listenForInput does not add the frame listener, so it is removed here whichever input kind
    // was used.
    removeEventListener(fw::Event::ENTER_FRAME, this, &Game::this_onEnterFrame);
    if (mMultiTouch) {
        removeEventListener(fw::TouchEvent::TOUCH_BEGIN, this, &Game::onDown);
        removeEventListener(fw::TouchEvent::TOUCH_MOVE, this, &Game::onMove);
        removeEventListener(fw::TouchEvent::TOUCH_END, this, &Game::onUp);
        if (auto stage = fw::Lib::stage()) stage->removeEventListener(fw::TouchEvent::TOUCH_END, this, &Game::stage_onUp);
    } else {
        removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &Game::onDown);
        removeEventListener(fw::MouseEvent::MOUSE_MOVE, this, &Game::onMove);
        removeEventListener(fw::MouseEvent::MOUSE_UP, this, &Game::onUp);
        if (auto stage = fw::Lib::stage()) stage->removeEventListener(fw::MouseEvent::MOUSE_UP, this, &Game::stage_onUp);
    }
}

void Game::dispose() {
    // disposed is set first, and every pending timer is unloaded before any child is removed.
    disposed = true;
    for (auto& timer : pendingTimers) tween::Actuate::unload(timer);
    pendingTimers.clear();
    stopListening();
    if (timerBar) {
        timerBar->destroy();
        removeChild(timerBar);
        timerBar = nullptr;
    }
    // Each field is set to null even when already null, so fields never created are covered too.
    for (auto* field : {&Background, &frameGraphic, &overlayImage}) {
        if (*field) removeChild(*field);
        *field = nullptr;
    }
    if (scoreText) removeChild(scoreText);
    scoreText = nullptr;
    for (auto* field : {&endScreen, &footerBar}) {
        if (*field) removeChild(*field);
        *field = nullptr;
    }
    if (homeButton) {
        // The click listener goes before the button leaves, so a button kept elsewhere no longer
        // calls into this game.
        homeButton->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &Game::home_onClick);
        removeChild(homeButton);
        homeButton = nullptr;
        if (levelNameLabel) removeChild(levelNameLabel);
    }
    if (retryButton) {
        retryButton->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &Game::retry_onClick);
        removeChild(retryButton);
        retryButton = nullptr;
    }
    for (auto& sprite : holeAndMaskList)
        if (sprite) removeChild(sprite);
    holeAndMaskList.clear();
    levelNameLabel = nullptr;
    // Null entries are skipped; removeBarrier and removeBall only call removeChild, and both lists
    // end empty.
    for (auto& barrier : barriers)
        if (barrier) removeBarrier(barrier);
    barriers.clear();
    for (auto& ball : balls)
        if (ball) removeBall(ball);
    balls.clear();
}

}  // namespace game
