#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "platform/display/DisplayObject.h"
#include "support/HeadlessFixture.h"

// Steps shared by the flow tests that play the real game: what is on screen, pressing
// what a player sees, running the clock until something happens, the balls a level
// spawns, winning by the scripted player, and the exact text of the stored progress.
namespace flow {

constexpr int kFrameMs = 17;

inline game::SceneManager& scenes() { return game::SceneManager::getInstance(); }

template <class T>
std::shared_ptr<T> current() {
    return std::dynamic_pointer_cast<T>(scenes().currentScene);
}

template <class T>
std::shared_ptr<T> popup() {
    return std::dynamic_pointer_cast<T>(scenes().currentModalScene);
}

// The middle of the object as it stands on the stage.
fw::Point centreOf(const fw::DisplayObjectPtr& object);
// A press and a release on the middle of the object as it stands on the stage.
void tap(HeadlessFixture& fixture, const fw::DisplayObjectPtr& object);

// Frames of 17 ms until `done` holds (asked before each frame) or `maxMs` have passed.
bool runUntil(HeadlessFixture& fixture, int maxMs, const std::function<bool()>& done);

// Where and how a ball started: place, speed and direction.
struct Spawn {
    double x = 0, y = 0, speed = 0, vx = 0, vy = 0;
    bool operator==(const Spawn&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Spawn& spawn);
std::vector<Spawn> spawnsOf(const game::Game& game);

// Plays a started timed level with the scripted player until a pop-up ends it; false when
// none came within `maxMs`.
bool playUntilPopup(HeadlessFixture& fixture, game::Game& game, int maxMs);

// One level's stored progress.
struct LevelProgress {
    int stars = 0;
    bool locked = true;
    int score = 0;
};

// The 40 entries as a first start makes them: only the first level unlocked.
std::vector<LevelProgress> freshProgress();
// The stored file's text for these entries, built from its pieces: the first entry names
// the three fields, the later ones refer back to them.
std::string progressText(const std::vector<LevelProgress>& levels);

std::string progressPath(const HeadlessFixture& fixture);
// The file's bytes, or "" when there is none.
std::string readProgress(const HeadlessFixture& fixture);
void writeProgress(const HeadlessFixture& fixture, const std::string& text);

}  // namespace flow
