#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace game {
class Game;
}

namespace frametrace {

// One frame of a scene change, beside the same frame drawn whole on a fresh canvas (on as
// many threads as the game's canvas, and on one).
struct FrameSample {
    double turnMs = 0;      // the whole turn of the loop
    double drawMs = 0;      // its drawing
    double wholeMs = 0;     // the whole redraw
    double wholeOneMs = 0;  // the whole redraw on one thread
    long written = 0;       // pixels its drawing wrote (0: not known, in the window)
    long wholeWritten = 0;  // pixels the whole redraw wrote
};

// One scene change of the tour: the frames from the press (or the win) that starts it to
// the next one, the slowest turn of the loop among them and the slowest drawing.
struct SceneChange {
    std::string name;
    int frames = 0;
    double drawMs = 0;        // all its frames' drawing
    FrameSample slowest;      // by turn
    FrameSample slowestDraw;  // by drawing
};

// The longer path: the fade into the picker, the slide into level 2, its win, the slide
// into level 3, home; the picker again, the slide into level 38, its win into level 39,
// whose win leads to the game-complete screen, and home to the title. Levels are won by
// ending them as won (nobody plays). Needs a save with every level open.
class Tour {
public:
    using Press = std::function<void(const fw::DisplayObjectPtr&)>;
    explicit Tour(Press press);

    // A progress save in `folder` with every level open, as a returning player's.
    static void writeSaveWithEveryLevelOpen(const std::string& folder);

    // One look at the game after a turn of the loop; true once the tour is back on the title.
    bool step(int nowMs);
    // The scene change under way, or null before the first.
    SceneChange* current() { return changes_.empty() ? nullptr : &changes_.back(); }
    const std::vector<SceneChange>& changes() const { return changes_; }

private:
    struct Step {
        std::string name;           // of the scene change it starts
        std::function<bool()> act;  // true once it acted
    };
    void watch(int nowMs);
    bool titleReady();
    bool pickerReady(size_t tile);
    std::shared_ptr<game::Game> levelUnderWay() const;
    bool win();
    bool pressNext();
    bool pressHome();
    bool answerYes();
    bool leaveGameComplete();

    Press press_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::vector<SceneChange> changes_;
    const void* scene_ = nullptr;
    const void* modal_ = nullptr;
    int now_ = 0, sceneSince_ = 0, modalSince_ = 0, startedSince_ = -1;
    bool tutorialPressed_ = false;
};

}  // namespace frametrace
