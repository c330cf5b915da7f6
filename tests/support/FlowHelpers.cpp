/*
 * Helpers for flow tests on a HeadlessFixture. They find an object's middle from its stage bounds
 * and tap it, and run frames of kFrameMs until a condition holds. They copy the balls' current
 * places and motion, and play a level with a ScriptedPlayer until a modal dialog shows. They also
 * build, read and write the stored progress text. The text readProgress returns and the text
 * writeProgress stores both sit at progressPath, under the fixture's temporary folder.
 */
#include "support/FlowHelpers.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/extras/Utils.h"
#include "support/ScriptedPlayer.h"

namespace flow {

fw::Point centreOf(const fw::DisplayObjectPtr& object) {
    const fw::Rectangle r = object->getBounds(nullptr);
    // Bounds at (10, 20) sized 40 by 30 give the point (30, 35).
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void tap(HeadlessFixture& fixture, const fw::DisplayObjectPtr& object) {
    const fw::Point c = centreOf(object);
    fixture.press(c.x, c.y);
    fixture.release(c.x, c.y);
}

bool runUntil(HeadlessFixture& fixture, int maxMs, const std::function<bool()>& done) {
    // With maxMs 100, frames run at t = 0, 17, 34, 51, 68 and 85, so 6 frames and 102 ms of game
    // time. `done` is asked once more after the loop, so a condition met on the last frame still
    // counts.
    for (int t = 0; t < maxMs; t += kFrameMs) {
        if (done()) return true;
        fixture.frame(kFrameMs);
    }
    return done();
}

std::ostream& operator<<(std::ostream& out, const Spawn& s) {
    return out << "(" << s.x << ", " << s.y << ") speed " << s.speed << " dir (" << s.vx << ", " << s.vy << ")";
}

std::vector<Spawn> spawnsOf(const game::Game& game) {
    std::vector<Spawn> out;
    // Copies each ball's values as they are at the call, so calling it right after a level starts
    // gives where the balls began.
    for (const auto& b : game.balls) out.push_back({b->x, b->y, b->movementSpeed, b->velocityX, b->velocityY});
    return out;
}

bool playUntilPopup(HeadlessFixture& fixture, game::Game& game, int maxMs) {
    ScriptedPlayer player(fixture, game, ScriptedPlayer::Options());
    const bool ended = runUntil(fixture, maxMs, [&] {
        // The dialog check comes before the player's step, so the player does nothing once a
        // pop-up is up.
        if (scenes().isDisplayingModalDialog()) return true;
        player.step(kFrameMs);
        return false;
    });
    // Called whether or not a pop-up came, before the player is destroyed.
    player.liftAll();
    return ended;
}

std::vector<LevelProgress> freshProgress() {
    // Default entries are locked with zero stars and score, so only the first needs changing.
    std::vector<LevelProgress> levels(game::Utils::kStoredLevels);
    levels[0].locked = false;
    return levels;
}

namespace {
// 0 becomes "z" and 12 becomes "i12"; true becomes "t".
std::string intText(int v) { return v == 0 ? "z" : "i" + std::to_string(v); }
std::string boolText(bool v) { return v ? "t" : "f"; }
}  // namespace

std::string progressText(const std::vector<LevelProgress>& levels) {
    std::string text = "oy10:levelStatsa";
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& l = levels[i];
        // Each name's length comes before it: "levelStats" has 10 letters, "achievementLevel" 16,
        // "isLocked" 8 and "score" 5. An empty vector gives "oy10:levelStatsahg".
        if (i == 0)
            text += "oy16:achievementLevel" + intText(l.stars) + "y8:isLocked" + boolText(l.locked) + "y5:score" +
                    intText(l.score) + "g";
        else
            text += "oR1" + intText(l.stars) + "R2" + boolText(l.locked) + "R3" + intText(l.score) + "g";
    }
    return text + "hg";
}

std::string progressPath(const HeadlessFixture& fixture) {
    return fixture.tempDir() + "/sharedobjects/tessalundProgress.sol";
}

std::string readProgress(const HeadlessFixture& fixture) {
    std::ifstream in(progressPath(fixture), std::ios::binary);
    // A missing or unopenable file reads as "", the same as an empty one.
    if (!in) return "";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeProgress(const HeadlessFixture& fixture, const std::string& text) {
    const std::filesystem::path path = progressPath(fixture);
    // Makes the folder first, since a new case's temporary folder may lack "sharedobjects"; any
    // existing file is replaced.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace flow
