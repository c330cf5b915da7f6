/*
 * Drives the game through a fixed script of screen changes by watching the scene manager and
 * pressing buttons through the supplied press callback. On each call to step, watch records when
 * the current scene, the pop-up and a level's play last changed. Then the next scripted action
 * runs: it returns false until its screen has settled, and on success it is logged in changes_ and
 * the script moves on. step needs calls with rising times and returns true only once every action
 * has run and the title has sat for kTitleSettleMs.
 */
#include "tools/frametrace/Tour.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/Game.h"
#include "game/LevelCount.h"
#include "game/common/SceneManager.h"
#include "game/extras/Utils.h"
#include "game/gameentities/LevelStatsEntry.h"
#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/GameCompleteScene.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/net/SerializedText.h"

namespace frametrace {
namespace {

// How long each screen is left alone before the next press: its entrance is over by then.
constexpr int kTitleSettleMs = 4600;
constexpr int kPickerSettleMs = 2600;
constexpr int kPopupSettleMs = 2100;
constexpr int kLevelRunMs = 3000;  // the balls are out and fading in

// Shorthand for the scene manager singleton.
game::SceneManager& scenes() { return game::SceneManager::getInstance(); }

// The current scene as T, or null when another scene type is showing; each action uses this to
// check which screen it is on.
template <class T>
std::shared_ptr<T> scene() {
    return std::dynamic_pointer_cast<T>(scenes().currentScene);
}
template <class T>
std::shared_ptr<T> modal() {
    return std::dynamic_pointer_cast<T>(scenes().currentModalScene);
}

}  // namespace

// Tiles are zero-based, so tile 1 is level 2 and tile 37 is level 38. The order matters, because
// each action expects the screen the previous one led to.
Tour::Tour(Press press) : press_(std::move(press)) {
    steps_ = {
        {"title -> picker (fade)", [this] { return titleReady(); }},
        {"picker -> level 2 (slide)", [this] { return pickerReady(1); }},
        {"level 2 won (pop-up)", [this] { return win(); }},
        {"level complete -> level 3", [this] { return pressNext(); }},
        {"level 3 -> yes/no prompt", [this] { return pressHome(); }},
        {"prompt yes -> title", [this] { return answerYes(); }},
        {"title -> picker (fade), every level open", [this] { return titleReady(); }},
        {"picker -> level 38 (slide)", [this] { return pickerReady(37); }},
        {"level 38 won (pop-up)", [this] { return win(); }},
        {"level complete -> level 39", [this] { return pressNext(); }},
        {"level 39 won (pop-up)", [this] { return win(); }},
        {"level complete -> game complete (slide)", [this] { return pressNext(); }},
        {"game complete -> title", [this] { return leaveGameComplete(); }},
    };
}

void Tour::writeSaveWithEveryLevelOpen(const std::string& folder) {
    fw::Value::List entries;
    // Writes kProgressEntries identical entries, each built from LevelStatsEntry{false, 5000, 2},
    // under the levelStats key in <folder>/<kProgressName>.sol, creating the folder first.
    for (int k = 0; k < game::kProgressEntries; ++k) entries.push_back(game::LevelStatsEntry{false, 5000, 2}.toValue());
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + game::Utils::kProgressName + ".sol")
        << fw::SerializedText::write(fw::Value(fw::Value::Record{{"levelStats", fw::Value(std::move(entries))}}));
}

// Notes when the scene, the pop-up or a level's play changed.
void Tour::watch(int nowMs) {
    // A scene change resets startedSince_, so a new level's play time is measured again; a pop-up
    // change clears tutorialPressed_, so each new pop-up can be closed once.
    now_ = nowMs;
    if (scenes().currentScene.get() != scene_) {
        scene_ = scenes().currentScene.get();
        sceneSince_ = nowMs;
        startedSince_ = -1;
    }
    if (scenes().currentModalScene.get() != modal_) {
        modal_ = scenes().currentModalScene.get();
        modalSince_ = nowMs;
        tutorialPressed_ = false;
    }
    auto level = scene<game::Game>();
    // Records the first observed time at which the level reports that play has started.
    if (level && level->gameStarted && startedSince_ < 0) startedSince_ = nowMs;
}

bool Tour::step(int nowMs) {
    watch(nowMs);
    // A level's how-to-play pop-up is read and closed; it starts no scene change.
    auto tutorial = modal<game::HowToPlayScene>();
    // Checked on every call before the scripted action, whatever step the script is on.
    if (tutorial && tutorial->buttonGraphic && !tutorialPressed_ && now_ - modalSince_ >= kPopupSettleMs) {
        press_(tutorial->buttonGraphic);
        tutorialPressed_ = true;
    }
    // With every action done, the tour ends once the title screen has settled.
    if (next_ == steps_.size()) return scene<game::TitleScreen>() && now_ - sceneSince_ >= kTitleSettleMs;
    // An action that is not ready is retried on the next call.
    if (!steps_[next_].act()) return false;
    changes_.emplace_back();
    changes_.back().name = steps_[next_].name;
    ++next_;
    return false;
}

bool Tour::titleReady() {
    auto title = scene<game::TitleScreen>();
    // Also waits for scenesToDelete to empty, so the outgoing screen has finished leaving before
    // Play is pressed.
    if (!title || now_ - sceneSince_ < kTitleSettleMs || !scenes().scenesToDelete.empty()) return false;
    press_(title->playButton);
    return true;
}

bool Tour::pickerReady(size_t tile) {
    auto picker = scene<game::LevelPicker>();
    if (!picker || now_ - sceneSince_ < kPickerSettleMs) return false;
    // at() throws if the picker has fewer icons than the requested tile.
    press_(picker->levelIcons.at(tile));
    return true;
}

// The running level once it has played kLevelRunMs with no pop-up over it, else null.
std::shared_ptr<game::Game> Tour::levelUnderWay() const {
    auto level = scene<game::Game>();
    // Null until play has run kLevelRunMs, and also whenever any pop-up, such as how-to-play, is
    // showing.
    if (!level || startedSince_ < 0 || now_ - startedSince_ < kLevelRunMs || scenes().isDisplayingModalDialog())
        return nullptr;
    return level;
}

// Ends the running level as won.
bool Tour::win() {
    auto level = levelUnderWay();
    // Ends the level as a win directly instead of playing it.
    if (level) level->endGame(true);
    return level != nullptr;
}

bool Tour::pressNext() {
    auto done = modal<game::LevelCompleteScene>();
    // Waits until the results screen has finished presenting before pressing its button.
    if (!done || !done->presentationFinished) return false;
    press_(done->buttonGraphic);
    return true;
}

bool Tour::pressHome() {
    auto level = levelUnderWay();
    // Home during play brings up the yes/no prompt that answerYes answers.
    if (level) press_(level->homeButton);
    return level != nullptr;
}

bool Tour::answerYes() {
    auto prompt = modal<game::AreYouSurePrompt>();
    if (!prompt || now_ - modalSince_ < kPopupSettleMs) return false;
    press_(prompt->buttonGraphicYes);
    return true;
}

bool Tour::leaveGameComplete() {
    auto done = scene<game::GameCompleteScene>();
    // Like titleReady, it also waits for the outgoing scene to be deleted.
    if (!done || now_ - sceneSince_ < kPopupSettleMs || !scenes().scenesToDelete.empty()) return false;
    press_(done->buttonGraphicHome);
    return true;
}

}  // namespace frametrace
