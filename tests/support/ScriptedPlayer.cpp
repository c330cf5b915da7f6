#include "support/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/common/SceneManager.h"

namespace {

// Presses stay inside the play area and clear of the footer, so the frame picture (in
// stage coordinates) is what lies under them.
constexpr double kPressTop = 36;
constexpr double kPressBottom = 690;
// Moves must stay on the stage, or no part of the scene lies under them.
constexpr double kStageTop = 1;
constexpr double kStageBottom = 766;
// A barrier whose plan is worth less than this is left alone.
constexpr double kMinGain = 0.02;
// A barrier already in hand is worth this much more: switching costs time.
constexpr double kHoldBonus = 1.5;

}  // namespace

ScriptedPlayer::ScriptedPlayer(HeadlessFixture& fixture, game::Game& game, Options options)
    : fixture_(fixture), game_(game), options_(options), planner_(options.tuning) {
    const int count = game_.mMultiTouch ? std::clamp(options_.fingers, 1, 2) : 1;
    for (int i = 0; i < count; ++i) fingers_.push_back(Finger{i + 1});
}

void ScriptedPlayer::step(int dtMs) {
    for (auto& finger : fingers_) finger.restMs = std::max(0, finger.restMs - dtMs);
    if (!game_.gameStarted || game::SceneManager::getInstance().isDisplayingModalDialog()) {
        liftAll();
        return;
    }
    const auto plans = seenPlans(dtMs);
    if (plans.empty()) return;
    assign(plans);
    for (auto& finger : fingers_)
        if (finger.barrier >= 0) drag(finger, plans[static_cast<size_t>(finger.barrier)].targetTop, dtMs);
}

// What the player makes of the field now, handed to the fingers once the reaction delay
// has passed: until then they keep to the plans made before.
std::vector<GapPlanner::Plan> ScriptedPlayer::seenPlans(int dtMs) {
    clockMs_ += dtMs;
    std::vector<GapPlanner::Plan> plans;
    for (size_t b = 0; b < game_.barriers.size(); ++b) plans.push_back(planner_.plan(game_, b));
    if (options_.reactionMs <= 0) return plans;
    pending_.emplace_back(clockMs_, std::move(plans));
    std::vector<GapPlanner::Plan> due;
    while (!pending_.empty() && pending_.front().first <= clockMs_ - options_.reactionMs) {
        due = std::move(pending_.front().second);
        pending_.pop_front();
    }
    if (due.empty()) return held_;
    held_ = due;
    return held_;
}

void ScriptedPlayer::liftAll() {
    for (auto& finger : fingers_)
        if (finger.barrier >= 0) lift(finger);
}

// The fingers go to the barriers whose plans gain most; a finger leaves its barrier only
// when a barrier that needs it more has no finger and no other finger is free.
void ScriptedPlayer::assign(const std::vector<GapPlanner::Plan>& plans) {
    auto worth = [&](size_t b) { return plans[b].gain * (heldByUs(b) ? kHoldBonus : 1.0); };
    std::vector<size_t> order(plans.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return worth(a) > worth(b); });
    std::vector<size_t> wanted;
    for (size_t b : order)
        if (wanted.size() < fingers_.size() && plans[b].gain > kMinGain) wanted.push_back(b);

    for (size_t b : wanted) {
        if (heldByUs(b)) continue;
        auto idle = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.barrier < 0; });
        if (idle == fingers_.end()) {
            // Take the finger off the barrier that is not wanted.
            idle = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
                return std::find(wanted.begin(), wanted.end(), static_cast<size_t>(f.barrier)) == wanted.end();
            });
            if (idle == fingers_.end()) continue;
            lift(*idle);
            idle->restMs = options_.switchMs;
        }
        if (idle->restMs == 0) pressOn(*idle, b);
    }
}

bool ScriptedPlayer::heldByUs(size_t barrier) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const Finger& f) { return f.barrier == static_cast<int>(barrier); });
}

bool ScriptedPlayer::underBall(double x, double y) const {
    for (const auto& ball : game_.balls) {
        if (!ball) continue;
        if (x >= ball->x - 2 && x <= ball->x + ball->width() + 2 && y >= ball->y - 2 &&
            y <= ball->y + ball->height() + 2)
            return true;
    }
    return false;
}

// Presses in the column, as near the middle of the gap as the balls allow, and checks
// that the scene took hold.
bool ScriptedPlayer::pressOn(Finger& finger, size_t index) {
    auto& barrier = *game_.barriers[index];
    const double x = barrier.x + barrier.colWidth * 0.5;
    const double middle = GapPlanner::gapTop(game_, index) + barrier.gapLength * 0.5;
    const double reach = barrier.gapLength * 0.5 + 24;
    for (double off = 0; off <= reach; off += 8) {
        for (double y : {middle + off, middle - off}) {
            if (y < kPressTop || y > kPressBottom || underBall(x, y)) continue;
            finger.x = x;
            finger.y = y;
            send(finger, TouchPhase::Begin);
            if (barrier.isGrabbed()) {
                finger.barrier = static_cast<int>(index);
                return true;
            }
            send(finger, TouchPhase::End);
            return false;
        }
    }
    return false;
}

// The gap follows the finger one to one; the finger moves at most at its own pace.
void ScriptedPlayer::drag(Finger& finger, double targetTop, int dtMs) {
    const size_t index = static_cast<size_t>(finger.barrier);
    const double lo = GapPlanner::minTop(game_) + 1;
    const double hi = GapPlanner::maxTop(game_, index) - 1;
    const double top = GapPlanner::gapTop(game_, index);
    const double limit = planner_.tuning().fingerSpeed * dtMs;
    const double delta = std::clamp(std::clamp(targetTop, lo, hi) - top, -limit, limit);
    if (std::abs(delta) < 1) return;
    const double y = finger.y + delta;
    if (y < kStageTop || y > kStageBottom) {
        lift(finger);  // a fresh hold nearer the gap comes next
        return;
    }
    finger.y = y;
    send(finger, TouchPhase::Move);
}

void ScriptedPlayer::lift(Finger& finger) {
    send(finger, TouchPhase::End);
    finger.barrier = -1;
}

void ScriptedPlayer::send(const Finger& finger, TouchPhase phase) {
    if (game_.mMultiTouch) {
        fixture_.touch(finger.id, phase, finger.x, finger.y);
        return;
    }
    if (phase == TouchPhase::Begin) fixture_.press(finger.x, finger.y);
    if (phase == TouchPhase::Move) fixture_.move(finger.x, finger.y);
    if (phase == TouchPhase::End) fixture_.release(finger.x, finger.y);
}
