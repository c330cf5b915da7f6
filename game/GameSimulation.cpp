#include <algorithm>
#include <cmath>
#include <charconv>
#include <string>

#include "game/Game.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "platform/display/Lib.h"
#include "platform/system/Log.h"
#include "tween/Actuate.h"

namespace game {

namespace {
void log(int line, const std::string& message) { fw::Log::write("Game", line, message); }

// Numbers in debug lines read as the shortest text that gives the value back.
std::string numberText(double v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// Walls and barriers are tested only where a ball ends its move. A barrier block is 20 px
// wide and a ball's side and centre probes 16 px apart, so a move of at most 16 px sideways
// puts the leading side probe into a block the ball reaches before its centre gets there:
// the ball turns back instead of being pushed through. The shipped levels' fastest ball
// (0.4 px/ms, 0.8 at the full speed-up) goes 16 px in 20 ms; the random level's go up to
// 1.4 px/ms, so theirs may need shorter moves.
constexpr double kLongestSidewaysMovePx = 16;
// A frame interval and the window's jitter: an ordinary frame is one move.
constexpr double kLongestMoveMs = 20;
// Overlapping balls speed up sideways by 1 % per ball met and 17 ms of play.
constexpr double kSpeedUp = 1.01;
constexpr double kSpeedUpMs = 17;
}  // namespace

void Game::startGame() {
    score = 0;
    startTime = fw::Lib::getTimer();
    for (auto* button : {&homeButton, &retryButton}) {
        if (!*button) continue;
        (*button)->mouseChildren = true;
        (*button)->mouseEnabled = true;
        (*button)->alpha = 1.0;
    }
    const int rx = Ui::round(wallRight - 2 * ballSize - (2 * ballSize + wallLeft));
    const int ry = Ui::round(wallBottom - 2 * ballSize - (2 * ballSize + wallTop));
    auto& entries = curLevel->getBalls();
    numBalls = curLevel->getNumBalls();
    double delay = 0.1;
    // Every place is drawn now, x before y, in entry order; the balls appear one by one.
    for (const auto& entry : entries) {
        const int x = Ui::round(Utils::getNextRandom() * rx);
        const int y = Ui::round(Utils::getNextRandom() * ry);
        scheduleSpawn(entry, x, y, delay);
        delay = delay + 0.1;
    }
    std::weak_ptr<Game> weak = self<Game>();
    pendingTimers.push_back(tween::Actuate::timer(numBalls * 0.1).onComplete([weak] {
        if (auto game = weak.lock(); game && !game->disposed) game->startLevel();
    }));
}

void Game::scheduleSpawn(const LevelBallEntry& entry, int x, int y, double delay) {
    std::weak_ptr<Game> weak = self<Game>();
    pendingTimers.push_back(tween::Actuate::timer(delay).onComplete([weak, entry, x, y] {
        auto game = weak.lock();
        if (!game || game->disposed) return;
        game->createBall(entry.color, x, y, entry.minSpeed * 0.1, entry.maxSpeed * 0.1, entry.targetZoneCol);
    }));
}

void Game::createBall(const std::string& color, int x, int y, double minSpeed, double maxSpeed, int targetZone) {
    double speed = randomRange(maxSpeed, minSpeed);
    log(__LINE__, "min " + numberText(minSpeed));
    log(__LINE__, "max " + numberText(maxSpeed));
    log(__LINE__, "spd " + numberText(speed));
    if (speed < 0.1) speed = 0.1;  // after the log line: the log shows the speed as drawn
    auto ball = std::make_shared<Ball>(color, speed, targetZone, false);
    // Rounding, not truncation: the two diagonals at the ends come up half as often as the
    // middle two, and every level's seed was tuned with these odds.
    const int d = Ui::round(randomRange(3.0));
    static constexpr double kDirections[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    ball->velocityX = kDirections[d][0];
    ball->velocityY = kDirections[d][1];
    ball->x = x;
    ball->y = y;
    if (kTimeLimit > 0) placeAwayFromHomeZone(ball);
    addChild(ball);
    // Zone 0 for every ball, whatever targetZone says: no rule reads target zones, a ball's
    // home is the zone of its colour.
    ball->clearTargetZones();
    ball->addTargetZone(0);
    balls.push_back(ball);
}

// A timed level never starts a ball at home. A level where no place qualifies (one zone of
// the ball's own colour, say) would redraw for ever, so the redraws are bounded.
void Game::placeAwayFromHomeZone(const BallPtr& ball) {
    int draws = 0;
    while (isBallInCorrectZone(ball)) {
        if (draws == kMaxPlacementDraws) {
            log(__LINE__, "no place outside the " + ball->color + " zone after " + std::to_string(draws) +
                              " draws; the ball stays where it is");
            return;
        }
        const int rx = Ui::round(wallRight - 2 * ballSize - (2 * ballSize + wallLeft));
        const int ry = Ui::round(wallBottom - 2 * ballSize - (2 * ballSize + wallTop));
        ball->x = Ui::round(Utils::getNextRandom() * rx);
        ball->y = Ui::round(Utils::getNextRandom() * ry);
        ++draws;
    }
}

void Game::startLevel() {
    if (timerBar) timerBar->start();
    gameStarted = true;
}

void Game::this_onEnterFrame(fw::Event&) {
    const int now = fw::Lib::getTimer();
    const int dt = now - previousTime;
    previousTime = now;
    if (mIsPaused) {
        if (timerBar) timerBar->pause();
        return;
    }
    if (!gameStarted) return;
    for (size_t i = 0; i < barriers.size(); ++i) {
        barriers[i]->step();
        if (DEBUG_AI) tryToSolveForNearestBall(barriers[i], dt);
    }
    // A long frame is played in equal moves, each counted by its length, so play does not
    // depend on how the window cuts a second into frames. The moves are counted again after
    // each one, as a ball that sped up may need shorter ones.
    // A timed level is judged after every move; a time that ran out still lets the frame's
    // moves play first.
    const bool timed = kTimeLimit > 0;
    const bool expired = timerBar && timerBar->expired;
    double left = dt;
    do {
        const double move = left / movesIn(left);
        moveBalls(move);
        left -= move;  // the last move takes all that is left: left / 1
        if (timed && !expired && userHasWon()) {
            endGame(true);
            return;
        }
    } while (left > 0);
    if (timed && expired) endGame(false);
}

// Moves for ms of play: none longer than kLongestMoveMs, none taking a ball at its present
// speed farther sideways than kLongestSidewaysMovePx, and no more than one a millisecond,
// whatever speed a level file asks for.
int Game::movesIn(double ms) const {
    double fastest = 0;  // px per ms sideways
    for (const auto& ball : balls)
        if (ball) fastest = std::max(fastest, std::abs(ball->velocityX) * ball->movementSpeed);
    const double moves = std::max(ms / kLongestMoveMs, ms * fastest / kLongestSidewaysMovePx);
    return static_cast<int>(std::max(1.0, std::min(std::ceil(moves), std::ceil(ms))));
}

void Game::moveBalls(double dt) {
    // A ball's move and step change only that ball, so each centre is measured once
    // before the loop and again after its own ball's step.
    frameCentres.assign(balls.size(), fw::Point());
    for (size_t i = 0; i < balls.size(); ++i)
        if (balls[i]) frameCentres[i] = balls[i]->getCenter();
    frameCentresKept = true;
    for (size_t i = 0; i < balls.size(); ++i) {
        BallPtr ball = balls[i];
        if (!ball) continue;
        moveBall(ball, ball->x + ball->velocityX * ball->movementSpeed * dt,
                 ball->y + ball->velocityY * ball->movementSpeed * dt, dt);
        seperateBallFromOtherBalls(ball, dt);
        ball->step();
        frameCentres[i] = ball->getCenter();
    }
    frameCentresKept = false;
}

// The walls count every ball as ballSize square. A side wall resets the horizontal factor
// to exactly 1, dropping any speed-up; top and bottom negate the vertical one.
void Game::moveBall(const BallPtr& ball, double x, double y, double dt) {
    ball->x = x;
    ball->y = y;
    const double left = ball->x;
    const double right = ball->x + ballSize;
    const double top = ball->y;
    const double bottom = ball->y + ballSize;
    if (left < wallLeft) {
        ball->x = wallLeft + 1;
        ball->velocityX = 1;
    }
    if (right > wallRight) {
        ball->x = wallRight - ballSize - 1;
        ball->velocityX = -1;
    }
    if (top < wallTop) {
        ball->y = wallTop + 1;
        ball->velocityY = -ball->velocityY;
    }
    if (bottom > wallBottom) {
        ball->y = wallBottom - ballSize - 1;
        ball->velocityY = -ball->velocityY;
    }
    for (size_t i = 0; i < barriers.size(); ++i) solveCollision(ball, barriers[i], dt);
}

// Probes and rectangles are taken once on entry, so the bottom block judges the ball by
// where it was before any push from the top block.
void Game::solveCollision(const BallPtr& ball, const BarrierPtr& barrier, double) {
    const double w = ball->width();
    const double h = ball->height();
    const fw::Point rightMid(ball->x + w, ball->y + h * 0.5);
    const fw::Point leftMid(ball->x, ball->y + h * 0.5);
    const fw::Point topMid(ball->x + w * 0.5, ball->y);
    const fw::Point centre(ball->x + w * 0.5, ball->y + h * 0.5);
    const fw::Rectangle top = barrier->getTopRect();
    const fw::Rectangle bottom = barrier->getBottomRect();
    auto anyInside = [&](const fw::Rectangle& r) {
        return r.containsPoint(rightMid) || r.containsPoint(leftMid) || r.containsPoint(topMid) ||
               r.containsPoint(centre);
    };
    auto sideways = [&](const fw::Rectangle& r) {
        if (r.containsPoint(leftMid)) {
            ball->velocityX = 1;
            ball->x = r.right();
        }
        if (r.containsPoint(rightMid)) {
            ball->velocityX = -1;
            ball->x = r.left() - ball->width();
        }
    };
    if (anyInside(top)) {
        if (top.containsPoint(topMid) || top.containsPoint(centre)) {
            ball->velocityY = 1;
            ball->y = top.bottom();
        } else {
            sideways(top);
        }
    }
    if (anyInside(bottom)) {
        if (bottom.containsPoint(topMid) || bottom.containsPoint(centre)) {
            ball->velocityY = -1;
            ball->y = bottom.top() - ball->height();
        } else {
            sideways(bottom);
        }
    }
}

// Overlapping balls speed up sideways (1 % per overlapping ball and 17 ms of play, up to 2);
// they do not push each other apart. A 17 ms move is exactly 1.01, as the levels were tuned.
void Game::seperateBallFromOtherBalls(const BallPtr& ball, double dt) {
    // The ball itself does not move here, so its centre and width are read once.
    const fw::Point centre = ball->getCenter();
    const double width = ball->width();
    const bool kept = frameCentresKept && frameCentres.size() == balls.size();
    for (size_t i = 0; i < balls.size(); ++i) {
        const BallPtr& other = balls[i];
        if (!other || other == ball) continue;
        const double d = fw::Point::distance(centre, kept ? frameCentres[i] : other->getCenter());
        if (width > d) {
            ball->velocityX = std::clamp(ball->velocityX * std::pow(kSpeedUp, dt / kSpeedUpMs), -2.0, 2.0);
            ball->velocityY = std::clamp(ball->velocityY, -2.0, 2.0);
        }
    }
}

// Zones are judged by the number of barriers, while the drawn columns follow the number
// of colours; on the shipped levels the two agree.
bool Game::isBallInCorrectZone(const BallPtr& ball) {
    const double zw = fw::Lib::stage()->stageWidth / static_cast<double>(barriers.size() + 1);
    const int n = static_cast<int>(zoneColorTargetsBallsWithColor.size());
    if (n == 0) return false;
    const double left = ball->x;
    const double right = ball->x + ball->width();
    for (int i = 0; i < n; ++i) {
        if (left >= i * zw && right <= i * zw + zw) {
            ball->setCurrentZone(i);
            const bool ok = zoneColorTargetsBallsWithColor[static_cast<size_t>(i)] == ball->color;
            if (gameStarted) ball->setHasEnteredValidZone(ok);
            return ok;
        }
    }
    return false;
}

// Every ball is tested (no early stop): the test is also what updates zones and sounds.
bool Game::userHasWon() {
    size_t home = 0;
    for (size_t i = 0; i < balls.size(); ++i)
        if (balls[i] && isBallInCorrectZone(balls[i])) ++home;
    return home == balls.size();
}

// Self-playing mode: put the gap in front of every stray ball near the barrier.
void Game::tryToSolveForNearestBall(const BarrierPtr& barrier, double) {
    const double reach = fw::Lib::stage()->stageWidth / static_cast<double>(barriers.size() + 1) * 0.5;
    for (size_t i = 0; i < balls.size(); ++i) {
        const BallPtr& ball = balls[i];
        if (!ball || isBallInCorrectZone(ball)) continue;
        const fw::Point c = ball->getCenter();
        if (std::abs(c.x - barrier->x) <= reach) barrier->y = c.y - barrier->height() * 0.5;
    }
}

}  // namespace game
