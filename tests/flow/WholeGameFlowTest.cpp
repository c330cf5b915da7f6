// Whole paths a player takes through the real game, from the start in Main on the
// headless stage, with every press going through the stage's input. After each result
// the stored progress file is compared byte for byte with the text it must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/GameCompleteScene.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/Splash.h"
#include "game/scenes/TitleScreen.h"
#include "game/extras/Utils.h"
#include "platform/display/Lib.h"
#include "platform/net/SaveLock.h"
#include "platform/net/SharedObject.h"
#include "support/FlowHelpers.h"
#include "support/GameFixture.h"
#include "support/FailingWrites.h"
#include "support/ReplaceCounter.h"
#include "support/StderrPipe.h"

namespace {

using flow::current;
using flow::kFrameMs;
using flow::LevelProgress;
using flow::popup;
using flow::progressText;
using flow::readProgress;
using game::GamePtr;

constexpr const char* kLose = "sounds/lose.wav";

class WholeGameFlowTest : public GameFixture {
protected:
    bool runUntil(int maxMs, const std::function<bool()>& done) { return flow::runUntil(*this, maxMs, done); }
    void tap(const fw::DisplayObjectPtr& object) { flow::tap(*this, object); }

    // From the start to a title screen whose play button has arrived.
    std::shared_ptr<game::TitleScreen> reachTitle() {
        bootGame();
        EXPECT_TRUE(runUntil(3100, [] { return current<game::TitleScreen>() != nullptr; }));
        auto title = current<game::TitleScreen>();
        advance(2550);  // the play button's 1.5 s wait and 1.0 s slide
        return title;
    }
    // Play, then the picker's fade and its tiles' pop-in.
    std::shared_ptr<game::LevelPicker> openPicker(const std::shared_ptr<game::TitleScreen>& title) {
        tap(title->playButton);
        auto picker = current<game::LevelPicker>();
        EXPECT_NE(picker, nullptr);
        advance(2312);
        return picker;
    }
    GamePtr openLevel(const std::shared_ptr<game::LevelPicker>& picker, size_t tile) {
        tap(picker->levelIcons.at(tile));
        return current<game::Game>();
    }
    // The tutorial over level "1": wait for it to grow in, continue, and let the level start.
    void closeTutorial(const GamePtr& level) {
        auto tutorial = popup<game::HowToPlayScene>();
        ASSERT_NE(tutorial, nullptr);
        advance(1530);
        EXPECT_FALSE(level->gameStarted);
        tap(tutorial->buttonGraphic);
        ASSERT_TRUE(runUntil(4000, [&] { return level->gameStarted; }));
    }
    // Level "1" running, reached as a player on a fresh store does.
    GamePtr startFirstLevel() {
        auto level = openLevel(openPicker(reachTitle()), 0);
        EXPECT_NE(level, nullptr);
        if (level) closeTutorial(level);
        return level;
    }
    std::shared_ptr<game::LevelCompleteScene> winByScript(const GamePtr& level) {
        EXPECT_TRUE(flow::playUntilPopup(*this, *level, level->kTimeLimit * 1000));
        auto result = popup<game::LevelCompleteScene>();
        EXPECT_NE(result, nullptr) << "the level was not won";
        return result;
    }
    // The scene that replaces `old` once a pop-up's answer has been acted on.
    GamePtr nextPlayScene(const GamePtr& old) {
        EXPECT_TRUE(runUntil(4000, [&] { return flow::scenes().currentScene != old; }));
        return current<game::Game>();
    }
    void pressYesOrNo(bool yes) {
        auto prompt = popup<game::AreYouSurePrompt>();
        ASSERT_NE(prompt, nullptr);
        advance(1530);  // it grows in after half a second
        tap(yes ? prompt->buttonGraphicYes : prompt->buttonGraphicNo);
    }
    // What a won level stores: its score and stars, and the next level unlocked.
    static std::vector<LevelProgress> afterWin(std::vector<LevelProgress> levels, size_t index, const game::Game& g) {
        levels[index] = {g.numStars, false, g.score};
        if (index + 1 < levels.size()) levels[index + 1].locked = false;
        return levels;
    }
};

// Splash, title, picker, the tutorial over level "1", a scripted win with its count-up,
// and continue to level "2".
TEST_F(WholeGameFlowTest, FromTheStartThroughTheFirstWinToLevelTwo) {
    bootGame();
    const int booted = fw::Lib::getTimer();
    ASSERT_NE(current<game::Splash>(), nullptr);
    const std::string fresh = readProgress(*this);
    EXPECT_EQ(fresh.size(), 491u);
    EXPECT_EQ(fresh, progressText(flow::freshProgress()));
    // The expected texts below come from the same builder; pin it to a known win first:
    // level "1" with 950 points and two stars.
    auto known = flow::freshProgress();
    known[0] = {2, false, 950};
    known[1].locked = false;
    EXPECT_TRUE(progressText(known).starts_with(
        "oy10:levelStatsaoy16:achievementLeveli2y8:isLockedfy5:scorei950goR1zR2fR3zgoR1zR2tR3zg"));

    // Presses all over the splash change nothing; the title comes with the 3 s timer.
    const size_t soundsBefore = sounds().size();
    for (int t = 0; fw::Lib::getTimer() - booted + kFrameMs < 3000; ++t) {
        if (t % 10 == 0) tap(current<game::Scene>());
        const double x = 20.0 + (t * 37) % 980;
        press(x, 700);
        release(x, 700);
        frame();
        ASSERT_NE(current<game::Splash>(), nullptr) << "left the splash at " << fw::Lib::getTimer() - booted;
    }
    EXPECT_EQ(sounds().size(), soundsBefore);
    ASSERT_TRUE(runUntil(2 * kFrameMs, [] { return current<game::TitleScreen>() != nullptr; }));
    EXPECT_GE(fw::Lib::getTimer() - booted, 3000);

    // Title: the demo's balls drift, the logo pops in after 1.0 s, the play button after 1.5 s.
    auto title = current<game::TitleScreen>();
    const int built = fw::Lib::getTimer();
    std::vector<flow::Spawn> before;
    while (!HasFailure() && fw::Lib::getTimer() - built < 2550) {
        const int t = fw::Lib::getTimer() - built;
        // Each is still hidden before its delay and on its way two frames after it.
        if (t < 1000 || t >= 1000 + 2 * kFrameMs) {
            EXPECT_EQ(title->plumixLogo->scaleX > 0, t >= 1000) << t;
        }
        if (t < 1500 || t >= 1500 + 2 * kFrameMs) {
            EXPECT_EQ(title->playButton->alpha > 0, t >= 1500) << t;
        }
        if (title->demo->gameStarted) {
            const auto now = flow::spawnsOf(*title->demo);
            ASSERT_EQ(now.size(), 8u);
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_TRUE(now[i].x != before[i].x || now[i].y != before[i].y) << "demo ball " << i << " at " << t;
            before = now;
        }
        frame();
    }
    ASSERT_FALSE(before.empty()) << "the demo never started";

    // Picker: 39 levels and the random one; on a fresh store only "1" and the random tile open.
    auto picker = openPicker(title);
    ASSERT_EQ(picker->levelIcons.size(), 40u);
    for (size_t i = 0; i < 40; ++i) EXPECT_EQ(picker->levelIcons[i]->isLocked, i != 0 && i != 39) << "tile " << i;
    EXPECT_EQ(picker->levelIcons[0]->getAbstractLevel()->getName(), "1");
    EXPECT_EQ(picker->levelIcons[39]->getAbstractLevel()->getName(), "Random");
    tap(picker->levelIcons[1]);  // locked: only the click and the bounce
    EXPECT_EQ(current<game::LevelPicker>(), picker);

    auto first = openLevel(picker, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->curLevel->getName(), "1");
    closeTutorial(first);
    auto result = winByScript(first);
    ASSERT_NE(result, nullptr);
    ASSERT_GT(first->score, 0);
    EXPECT_TRUE(result->awardsCertificate);
    EXPECT_EQ(result->previousBest->text(), "-");
    // Stored at the win, after the best the pop-up shows was read.
    EXPECT_EQ(readProgress(*this), progressText(afterWin(flow::freshProgress(), 0, *first)));

    // The count-up: the label rises to the score; continue is deaf until it ends.
    advance(1530);
    int shown = std::stoi(result->scoreLabel->text());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, first->score);
    tap(result->buttonGraphic);
    EXPECT_TRUE(result->mouseChildren) << "continue was taken during the count-up";
    ASSERT_TRUE(runUntil(5000, [&] {
        const int value = std::stoi(result->scoreLabel->text());
        EXPECT_GE(value, shown);
        shown = value;
        return result->presentationFinished;
    }));
    EXPECT_EQ(result->scoreLabel->text(), std::to_string(first->score));
    EXPECT_EQ(result->currentStarsToDisplay, first->numStars);
    EXPECT_EQ(result->starsGraphicOne != nullptr, first->numStars >= 1);
    EXPECT_EQ(result->starsGraphicTwo != nullptr, first->numStars >= 2);
    EXPECT_EQ(result->starsGraphicThree != nullptr, first->numStars >= 3);
    ASSERT_NE(result->personalBestAward, nullptr);
    const auto ids = soundIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "sounds/highScore.wav"), ids.end());

    // Continue takes the press at once, while the stamp still flies in over the buttons.
    tap(result->buttonGraphic);
    EXPECT_FALSE(result->mouseChildren) << "the press did not reach continue";
    auto second = nextPlayScene(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->curLevel->getName(), "2");
    EXPECT_EQ(readProgress(*this), progressText(afterWin(flow::freshProgress(), 0, *first)));
    EXPECT_TRUE(runUntil(4000, [&] { return second->gameStarted; }));
    EXPECT_FALSE(flow::scenes().isDisplayingModalDialog()) << "no tutorial after level 1";
}

// Home and retry ask first. No lets the level go on with none of the pause counted; yes on
// retry starts the level afresh with the same spawns; yes on home leaves for the title.
// Nothing of it is stored.
TEST_F(WholeGameFlowTest, HomeAndRetryAskBeforeTheyAct) {
    auto level = startFirstLevel();
    ASSERT_NE(level, nullptr);
    const std::string fresh = readProgress(*this);
    const auto spawns = flow::spawnsOf(*level);
    advance(100 * kFrameMs);

    tap(level->homeButton);
    ASSERT_NE(popup<game::AreYouSurePrompt>(), nullptr);
    const double counted = level->timerBar->timePassed;
    advance(10000);
    pressYesOrNo(false);
    ASSERT_TRUE(runUntil(3000, [] { return !flow::scenes().isDisplayingModalDialog(); }));
    EXPECT_FALSE(level->mIsPaused);
    // The bar counts the frame before the pause and the one on which it resumes.
    EXPECT_LE(level->timerBar->timePassed - counted, 2 * kFrameMs);
    frame();
    EXPECT_GT(level->timerBar->timePassed - counted, 0) << "the level did not go on";

    tap(level->retryButton);
    EXPECT_EQ(level->reasonForAreYouSure, "retry");
    pressYesOrNo(true);
    auto again = nextPlayScene(level);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->curLevel->getName(), "1");
    ASSERT_TRUE(runUntil(4000, [&] { return again->gameStarted; }));
    EXPECT_FALSE(flow::scenes().isDisplayingModalDialog()) << "the tutorial came back";
    EXPECT_EQ(flow::spawnsOf(*again), spawns);

    advance(50 * kFrameMs);
    tap(again->homeButton);
    EXPECT_EQ(again->reasonForAreYouSure, "quit");
    pressYesOrNo(true);
    ASSERT_TRUE(runUntil(4000, [] { return current<game::TitleScreen>() != nullptr; }));
    EXPECT_EQ(soundIds().back(), kLose);
    EXPECT_TRUE(runUntil(3000, [&] { return again->balls.empty(); })) << "the left level was not released";
    EXPECT_EQ(readProgress(*this), fresh);
}

// Left alone, level "1" runs out of time: game over with the lose sound, nothing stored,
// and its button restarts the same level without the tutorial.
TEST_F(WholeGameFlowTest, ALostLevelStoresNothingAndRestarts) {
    auto level = startFirstLevel();
    ASSERT_NE(level, nullptr);
    const std::string fresh = readProgress(*this);
    const auto spawns = flow::spawnsOf(*level);
    ASSERT_TRUE(runUntil(level->kTimeLimit * 1000 + 1000, [] { return flow::scenes().isDisplayingModalDialog(); }));
    auto over = popup<game::GameOverScene>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(soundIds().back(), kLose);
    EXPECT_EQ(readProgress(*this), fresh);

    advance(1530);
    tap(over->buttonGraphic);
    auto again = nextPlayScene(level);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->curLevel->getName(), "1");
    ASSERT_TRUE(runUntil(4000, [&] { return again->gameStarted; }));
    EXPECT_FALSE(flow::scenes().isDisplayingModalDialog());
    EXPECT_EQ(flow::spawnsOf(*again), spawns);
    EXPECT_EQ(readProgress(*this), fresh);
}

// Retry on the level-complete pop-up stores the result and replays the level from the same
// spawns; the replay's pop-up shows the stored best, and home from it keeps the higher one.
TEST_F(WholeGameFlowTest, RetryAfterAWinReplaysTheSameLevel) {
    auto level = startFirstLevel();
    ASSERT_NE(level, nullptr);
    const auto spawns = flow::spawnsOf(*level);
    auto result = winByScript(level);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(runUntil(6000, [&] { return result->presentationFinished; }));
    tap(result->buttonRetryGraphic);
    auto again = nextPlayScene(level);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->curLevel->getName(), "1");
    const auto stored = afterWin(flow::freshProgress(), 0, *level);
    EXPECT_EQ(readProgress(*this), progressText(stored));
    ASSERT_TRUE(runUntil(4000, [&] { return again->gameStarted; }));
    EXPECT_FALSE(flow::scenes().isDisplayingModalDialog()) << "the tutorial came back";
    EXPECT_EQ(flow::spawnsOf(*again), spawns);

    auto replay = winByScript(again);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->previousBest->text(), std::to_string(level->score));
    EXPECT_EQ(replay->awardsCertificate, again->score > level->score);
    ASSERT_TRUE(runUntil(6000, [&] { return replay->presentationFinished; }));
    tap(replay->buttonHomeGraphic);
    ASSERT_TRUE(runUntil(3000, [] { return current<game::TitleScreen>() != nullptr; }));
    auto best = stored;
    best[0] = {std::max(level->numStars, again->numStars), false, std::max(level->score, again->score)};
    EXPECT_EQ(readProgress(*this), progressText(best));
}

// With level "39" open in the stored progress, its win leads to the game-complete screen:
// it slides down, rate sends one catalogue request, and home fades to the title.
TEST_F(WholeGameFlowTest, TheLastLevelCompletesTheGame) {
    auto seeded = flow::freshProgress();
    for (int i = 0; i < 38; ++i) seeded[static_cast<size_t>(i)] = {i % 3 + 1, false, 6000 + 10 * i};
    seeded[38].locked = false;
    flow::writeProgress(*this, progressText(seeded));

    auto picker = openPicker(reachTitle());
    EXPECT_EQ(readProgress(*this), progressText(seeded)) << "the start rewrote stored progress";
    ASSERT_EQ(picker->levelIcons.size(), 40u);
    EXPECT_FALSE(picker->levelIcons[38]->isLocked);
    auto last = openLevel(picker, 38);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->curLevel->getName(), "39");
    ASSERT_TRUE(runUntil(6000, [&] { return last->gameStarted; }));
    auto result = winByScript(last);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->previousBest->text(), "-");
    ASSERT_TRUE(runUntil(6000, [&] { return result->presentationFinished; }));
    tap(result->buttonGraphic);

    ASSERT_TRUE(runUntil(3000, [] { return current<game::GameCompleteScene>() != nullptr; }));
    auto complete = current<game::GameCompleteScene>();
    EXPECT_EQ(readProgress(*this), progressText(afterWin(seeded, 38, *last)));
    // It comes down from above the stage while the level goes down below it.
    EXPECT_LT(complete->y, -700);
    double y = complete->y;
    ASSERT_TRUE(runUntil(2100, [&] {
        EXPECT_GE(complete->y, y);
        y = complete->y;
        return complete->y == 0;
    }));
    EXPECT_EQ(last->y, 768);
    EXPECT_EQ(complete->x, 0);

    advance(1003);
    tap(complete->buttonGraphicRate);
    ASSERT_EQ(serviceCalls().size(), 1u);
    EXPECT_EQ(serviceCalls()[0].method, "palm://com.palm.applicationManager/open");
    EXPECT_EQ(serviceCalls()[0].parameters,
              "{\"target\":\"" PLUMIX_CATALOGUE_ADDRESS "/appredirect/?packageid=com.dorvix.plumix\"}");
    EXPECT_DOUBLE_EQ(complete->buttonGraphicRate->alpha, 0.6);
    advance(1003);
    tap(complete->buttonGraphicRate);
    EXPECT_EQ(serviceCalls().size(), 1u);
    EXPECT_EQ(current<game::GameCompleteScene>(), complete);

    tap(complete->buttonGraphicHome);
    EXPECT_NE(current<game::TitleScreen>(), nullptr);
    EXPECT_TRUE(runUntil(2100, [&] { return complete->buttonGraphicHome == nullptr; })) << "not released";
    EXPECT_EQ(readProgress(*this), progressText(afterWin(seeded, 38, *last)));
}

}  // namespace

// A won level is stored the moment it is won, once: the pop-up shows the best from
// before, and neither closing the game on the pop-up nor any of its answers writes again.
TEST_F(WholeGameFlowTest, AWinIsStoredOnceTheMomentItIsWon) {
    auto first = startFirstLevel();
    ASSERT_NE(first, nullptr);
    ReplaceCounter replaces(flow::progressPath(*this));
    auto result = winByScript(first);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(replaces.count(), 1);
    EXPECT_EQ(readProgress(*this), progressText(afterWin(flow::freshProgress(), 0, *first)));
    EXPECT_EQ(result->previousScore, "-");
    EXPECT_TRUE(result->awardsCertificate);

    ASSERT_TRUE(runUntil(8000, [&] { return result->presentationFinished; }));
    tap(result->buttonGraphic);
    ASSERT_NE(nextPlayScene(first), nullptr);
    EXPECT_EQ(replaces.count(), 1) << "the pop-up's answer wrote the result again";
    EXPECT_EQ(readProgress(*this), progressText(afterWin(flow::freshProgress(), 0, *first)));
}

// Another copy of the game is in the middle of its save (it holds the save lock) when
// level 1 is won: the win is not written past it and play does not wait for it. The
// pop-up counts up, the picker shows the win and level 2 open, and once the other copy is
// done the loop's next try writes the win, which stderr says.
TEST_F(WholeGameFlowTest, AWinWhileAnotherCopySavesLandsWhenItIsDoneAndPlayGoesOn) {
    auto first = startFirstLevel();
    ASSERT_NE(first, nullptr);
    const std::string fresh = readProgress(*this);
    auto other = std::make_unique<fw::SaveLock>(flow::progressPath(*this), 0);
    ASSERT_EQ(other->state(), fw::SaveLock::State::Held);
    StderrPipe stderrLines;
    auto result = winByScript(first);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(runUntil(8000, [&] { return result->presentationFinished; }));
    advance(2000);
    EXPECT_EQ(readProgress(*this), fresh);
    EXPECT_FALSE(game::Utils::isLevelLocked(1));
    EXPECT_EQ(game::Utils::getScoreForLevel(0), first->score);

    other.reset();
    advance(fw::SharedObject::kRetryMs);
    EXPECT_EQ(readProgress(*this), progressText(afterWin(flow::freshProgress(), 0, *first)));
    const std::string what = "level 1 won with " + std::to_string(first->score) + " points and " +
                             std::to_string(first->numStars) + " stars, level 2 unlocked";
    EXPECT_EQ(stderrLines.text(), "Another copy of the game is saving: " + what +
                                      " is kept and saved as soon as it has finished\n"
                                      "Saved " + flow::progressPath(*this) +
                                      " now that another copy of the game has finished saving: " + what + "\n");
}

// With the progress folder refusing writes at the win, the won level's save fails: the
// line says why, the game goes on to the next level, and the next won level's save writes
// both results, in one replace of the file.
TEST_F(WholeGameFlowTest, AFailedSaveDuringPlayLosesNeitherTheGameNorTheWin) {
    auto first = startFirstLevel();
    ASSERT_NE(first, nullptr);
    StderrPipe stderrLines;
    std::shared_ptr<game::LevelCompleteScene> result;
    {
        const FailingWrites full;  // every write fails, even root's
        result = winByScript(first);
    }
    const std::string errors = stderrLines.text();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(readProgress(*this), progressText(flow::freshProgress()));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("Could not save the progress: Could not write:" + flow::progressPath(*this) + ".tmp", 0),
              0u)
        << errors;

    ASSERT_TRUE(runUntil(8000, [&] { return result->presentationFinished; }));
    tap(result->buttonGraphic);
    auto second = nextPlayScene(first);
    ASSERT_NE(second, nullptr) << "the game did not go on";
    EXPECT_EQ(second->curLevel->getName(), "2");
    ASSERT_TRUE(runUntil(4000, [&] { return second->gameStarted; }));
    ReplaceCounter replaces(flow::progressPath(*this));
    auto secondResult = winByScript(second);
    ASSERT_NE(secondResult, nullptr);
    EXPECT_EQ(replaces.count(), 1) << "a result must reach the file in one write";
    EXPECT_EQ(readProgress(*this), progressText(afterWin(afterWin(flow::freshProgress(), 0, *first), 1, *second)));
}
