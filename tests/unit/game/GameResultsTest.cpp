#include <gtest/gtest.h>

#include <string>

#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/scenes/Scene.h"
#include "platform/events/MouseEvent.h"
#include "unit/game/PlayFixture.h"

namespace {

using game::Scene;

class GameResultsTest : public PlayFixture {
protected:
    // A started timed level of 100 s with one red ball and one barrier.
    void play(const std::string& name = "5", int perfect = 10000) {
        auto level = makeLevel(100, {"red", "pink"}, {{"red"}}, {100}, 123, name);
        level->setPerfectScore(perfect);
        show(level);
        game::Utils::initializeGame();
        startAndRun();
    }
    game::SceneManager& manager() { return game::SceneManager::getInstance(); }
    std::string currentName() { return manager().currentScene->className(); }
    std::shared_ptr<game::LevelCompleteScene> shownLevelComplete() {
        return std::dynamic_pointer_cast<game::LevelCompleteScene>(manager().currentModalScene);
    }
    bool played(const std::string& id) {
        for (const auto& s : soundIds())
            if (s == id) return true;
        return false;
    }
};

struct ScoreCase {
    double timePassedMs;  // of 100,000
    int perfect;
    int score;
    int stars;
};

class WinScores : public GameResultsTest, public ::testing::WithParamInterface<ScoreCase> {};

// score = 10000 x (p x 0.01) truncated; stars against 0.3, 0.7 and 1.0 of the perfect score.
TEST_P(WinScores, FollowTheTimeLeft) {
    const auto& c = GetParam();
    play("5", c.perfect);
    game->timerBar->timePassed = c.timePassedMs;
    game->endGame(true);
    EXPECT_EQ(game->score, c.score);
    EXPECT_EQ(game->numStars, c.stars);
    auto popup = shownLevelComplete();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->awardedScore, c.score);
    EXPECT_EQ(popup->maximumScore, c.perfect);
    EXPECT_EQ(popup->awardDuration, 3.5);
    EXPECT_TRUE(game->timerBar->timerWasDrained);
    EXPECT_FALSE(game->timerBar->paused);
}

INSTANTIATE_TEST_SUITE_P(Table, WinScores,
                         ::testing::Values(ScoreCase{36544, 10000, 6345, 1},    // 63.456 %
                                           ScoreCase{43000, 10000, 5700, 1},    // 57 %
                                           ScoreCase{30000, 10000, 7000, 2},    // 70 %
                                           ScoreCase{0, 10000, 10000, 3},       // p = 100
                                           ScoreCase{0, 8000, 10000, 3},        // the random level's 8000
                                           ScoreCase{70010, 10000, 2999, 0},    // just under one star
                                           ScoreCase{100013.3, 10000, -1, 0}));  // past the limit

TEST_F(GameResultsTest, EndingStopsFramesInputAndButtons) {
    play();
    game->endGame(false);
    for (const char* type : {"enterFrame", "mouseDown", "mouseMove", "mouseUp"})
        EXPECT_FALSE(game->hasEventListener(type)) << type;
    for (const auto& button : {game->homeButton, game->retryButton}) {
        EXPECT_FALSE(button->mouseEnabled);
        EXPECT_FALSE(button->mouseChildren);
        EXPECT_EQ(button->alpha, 0.3);
    }
    EXPECT_TRUE(played("sounds/lose.wav"));
    EXPECT_EQ(manager().currentModalScene->className(), "com.dorvix.tessalund.scenes.GameOverScene");
    const double x = game->balls[0]->x;
    advance(200);
    EXPECT_EQ(game->balls[0]->x, x);
}

// Time-out is checked before the win: a level whose time runs out on the frame on which the
// last ball gets home is lost, and that frame plays no zone sound.
TEST_F(GameResultsTest, TimeOutBeatsAWinOnTheSameFrame) {
    play();
    game->timerBar->timePassed = 100000;  // the bar expires on the next frame
    placeBall(0, 100, 300, 1, 1);          // red, wholly in the red zone after moving
    backend().sounds.clear();
    frame();
    EXPECT_TRUE(game->timerBar->expired);
    EXPECT_EQ(manager().currentModalScene->className(), "com.dorvix.tessalund.scenes.GameOverScene");
    EXPECT_EQ(soundIds(), std::vector<std::string>{"sounds/lose.wav"});
    EXPECT_EQ(game->score, 0);
}

TEST_F(GameResultsTest, HomeAndRetryIgnoredUnderAPopUpAndAfterTheEnd) {
    play();
    game::SceneManager::getInstance().presentModalScene(std::make_shared<game::Scene>(), 2.0);
    fw::MouseEvent click(fw::MouseEvent::MOUSE_DOWN);
    game->home_onClick(click);
    game->retry_onClick(click);
    EXPECT_FALSE(game->mIsPaused);
    EXPECT_EQ(game->reasonForAreYouSure, "");
    EXPECT_EQ(game->homeButton->alpha, 1.0);

    TearDownScene();
    play();
    game->endGame(false, true);
    press(48, 735);  // on the switched-off home button
    EXPECT_EQ(manager().currentModalScene, nullptr);
    EXPECT_FALSE(game->mIsPaused);
}

// Self-playing mode lets the level-complete pop-up close by itself.
TEST_F(GameResultsTest, SelfPlayingModeAutoClosesTheLevelComplete) {
    for (bool ai : {false, true}) {
        play();
        game->DEBUG_AI = ai;
        game->endGame(true);
        EXPECT_EQ(shownLevelComplete()->autoClose, ai);
        TearDownScene();
    }
}

TEST_F(GameResultsTest, ExitToTheLevelPickerStoresTheResult) {
    play("5");
    game->score = 4000;
    game->numStars = 1;
    game->saveUserScoresAndExitToLevelPicker();
    EXPECT_EQ(currentName(), "com.dorvix.tessalund.scenes.LevelPicker");
    EXPECT_EQ(game::Utils::getScoreForLevel(4), 4000);
}

// The previous best comes from the store for levels 1 to 40, read before the win is
// stored; a strictly better score earns the stamp, and levels 1 to 39 keep the better one.
TEST_F(GameResultsTest, PreviousBestAndStamp) {
    struct Case {
        std::string name;
        int stored;
        std::string shown;
        bool stamp;
        int kept;  // level 5's score afterwards
    };
    // The pop-up shows a stored 0 as "-" as well; the stamp tells the two apart.
    const Case cases[] = {{"5", 7000, "7000", false, 7000}, {"5", 0, "-", true, 6345},
                          {"40", 0, "-", true, 0},          {"Random", 0, "-", false, 0},
                          {"41", 0, "-", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.stored));
        play(c.name);
        if (c.stored) game::Utils::setScoreForLevel(4, c.stored);
        game->timerBar->timePassed = 36544;
        game->endGame(true);
        auto popup = shownLevelComplete();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->previousScore, c.shown);
        EXPECT_EQ(popup->awardsCertificate, c.stamp);
        EXPECT_EQ(game::Utils::getScoreForLevel(4), c.kept);
        TearDownScene();
    }
}

// Levels 1 to 39 store their result (higher values only) and unlock the next level.
TEST_F(GameResultsTest, SavingKeepsTheBestAndUnlocksTheNext) {
    play("5");
    game::Utils::setScoreForLevel(4, 7000);
    game->score = 6345;
    game->numStars = 1;
    game->saveUserScores();
    EXPECT_EQ(game::Utils::getScoreForLevel(4), 7000);
    EXPECT_EQ(game::Utils::getAchievementForLevel(4), 1);
    EXPECT_FALSE(game::Utils::isLevelLocked(5));
    game->score = -1;  // a win in the last moment
    game->numStars = 0;
    game->saveUserScores();
    EXPECT_EQ(game::Utils::getScoreForLevel(4), 7000);
    EXPECT_EQ(game::Utils::getAchievementForLevel(4), 1);
}

TEST_F(GameResultsTest, NamesOutsideOneToThirtyNineStoreNothing) {
    for (const char* name : {"Random", "0", "40", "-3"}) {
        play(name);
        game->score = 9000;
        game->numStars = 3;
        game->saveUserScores();
        for (int k = 0; k < 40; ++k) EXPECT_EQ(game::Utils::getScoreForLevel(k), 0) << name;
        EXPECT_TRUE(game::Utils::isLevelLocked(39));
        TearDownScene();
    }
}

struct Dismissal {
    const char* popup;  // "complete", "gameover", "howto", "prompt"
    const char* reason;
    std::string result;
    const char* next;  // class name of the scene coming in, "" when the level goes on
    bool loseSound;
};

class ModalDismissals : public GameResultsTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(ModalDismissals, ActByPopUpAndResult) {
    const auto& d = GetParam();
    play("5");
    const std::string p = d.popup;
    game::ScenePtr popup;
    if (p == "complete") popup = std::make_shared<game::LevelCompleteScene>(10000, 6000, 3.5, "0");
    if (p == "gameover") popup = std::make_shared<game::GameOverScene>();
    if (p == "howto") popup = std::make_shared<game::HowToPlayScene>();
    if (p == "prompt") popup = std::make_shared<game::AreYouSurePrompt>();
    if (p == "complete") {
        game->timerBar->timePassed = 40000;
        game->endGame(true);
    }
    game->reasonForAreYouSure = d.reason;
    game->mIsPaused = p == "prompt";
    game->timerBar->pause();
    backend().sounds.clear();
    game->modalWasDismissed(popup, d.result);
    EXPECT_EQ(played("sounds/lose.wav"), d.loseSound);
    if (std::string(d.next).empty()) {
        EXPECT_EQ(manager().currentScene, game);
        EXPECT_FALSE(game->mIsPaused);
        EXPECT_FALSE(game->timerBar->paused);
        EXPECT_TRUE(game->homeButton->mouseEnabled);
        EXPECT_EQ(game->retryButton->alpha, 1.0);
    } else {
        EXPECT_EQ(currentName(), d.next);
    }
    const bool saved = p == "complete";
    EXPECT_EQ(game::Utils::getScoreForLevel(4), saved ? 6000 : 0);
}

const char* kTitle = "com.dorvix.tessalund.scenes.TitleScreen";
const char* kGame = "com.dorvix.tessalund.Game";

INSTANTIATE_TEST_SUITE_P(
    Table, ModalDismissals,
    ::testing::Values(Dismissal{"complete", "", Scene::BUTTON_CLICK_HOME, kTitle, true},
                      Dismissal{"complete", "", Scene::BUTTON_CLICK_RETRY, kGame, false},
                      Dismissal{"complete", "", "", kGame, false},
                      Dismissal{"gameover", "", "", kGame, false},
                      Dismissal{"prompt", "quit", Scene::BUTTON_CLICK_OK, kTitle, true},
                      Dismissal{"prompt", "quit", Scene::BUTTON_CLICK_CANCEL, "", false},
                      Dismissal{"prompt", "retry", Scene::BUTTON_CLICK_OK, kGame, false},
                      Dismissal{"prompt", "retry", "", "", false}));

TEST_F(GameResultsTest, HowToPlayClosingStartsTheLevel) {
    show(makeLevel(60, {"red", "pink"}, {{"red"}}, {100}, 123, "1"));
    game->modalWasDismissed(std::make_shared<game::HowToPlayScene>(), "");
    EXPECT_TRUE(game->homeButton->mouseEnabled);
    advance(150);
    EXPECT_TRUE(game->gameStarted);
    EXPECT_EQ(game->balls.size(), 1u);
}

// Continue goes to the level after this one in the file, the game-complete screen after
// level 39, another random level after a random one, and the title screen when the file
// has no next level.
TEST_F(GameResultsTest, ContinueLeadsOn) {
    struct Case {
        std::string name;
        std::string next;
        std::string nextLevel;
    };
    const Case cases[] = {{"5", kGame, "6"},
                          {"39", "com.dorvix.tessalund.scenes.GameCompleteScene", ""},
                          {"Random", kGame, "Random"},
                          {"40", kTitle, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.name);
        game->timerBar->timePassed = 40000;
        game->endGame(true);
        game->modalWasDismissed(shownLevelComplete(), "");
        ASSERT_EQ(currentName(), c.next);
        if (!c.nextLevel.empty()) {
            auto next = std::dynamic_pointer_cast<game::Game>(manager().currentScene);
            EXPECT_EQ(next->curLevel->getName(), c.nextLevel);
        }
        if (c.name == "40") {
            EXPECT_TRUE(logged("no level after level 40"));
        }
        if (c.name == "39") {
            EXPECT_FALSE(game::Utils::isLevelLocked(39));
        }
        TearDownScene();
    }
}

}  // namespace
