#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/components/TimerBar.h"
#include "game/gameentities/Level.h"
#include "game/graphics/Ball.h"
#include "game/graphics/Barrier.h"
#include "game/scenes/Scene.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/geom/Point.h"
#include "platform/text/TextField.h"
#include "tween/TweenHandle.h"

namespace game {

// The play scene: one level of coloured zones, draggable barriers and drifting balls.
// Build it, call initializeGame(level), hand it to the scene manager; startGame() spawns
// the balls and the frame handler runs the level until endGame().
//
// Its parts: set-up in GameSetup.cpp; balls, bounces and zones in GameSimulation.cpp;
// input in GameDragging.cpp, whose rule lives in graphics/BarrierDrag; scores and stars
// in GameResults.cpp; pop-up answers and the next level (read through LevelFile) in
// GameNavigation.cpp; the level numbers that store progress in LevelCount.h.
class Game : public Scene {
public:
    Game(fw::Point origin, fw::Point dimensions);
    ~Game() override;

    std::shared_ptr<fw::Sprite> Background;
    std::shared_ptr<fw::Sprite> overlayImage;
    std::shared_ptr<fw::Sprite> frameGraphic;
    std::shared_ptr<fw::Sprite> footerBar;
    std::shared_ptr<fw::Sprite> homeButton;
    std::shared_ptr<fw::Sprite> retryButton;
    std::shared_ptr<fw::TextField> levelNameLabel;
    std::vector<BallPtr> balls;
    std::vector<BarrierPtr> barriers;
    int score = 0;
    int startTime = 0;
    int numBalls = 0;
    int ballSize = 0;
    double wallLeft = 0;
    double wallRight = 0;
    double wallTop = 0;
    double wallBottom = 0;
    int kTimeLimit = 0;
    int previousTime = 0;
    std::shared_ptr<fw::TextField> scoreText;
    std::shared_ptr<fw::Sprite> endScreen;
    std::shared_ptr<Level> curLevel;
    TimerBarPtr timerBar;
    bool mMultiTouch = false;
    int curTouchID = 0;
    double pointerY = 0;
    fw::Point mOrigin;
    fw::Point mDimensions;
    fw::Point mCenter;
    int gameSeed = 0;
    int numStars = 0;
    std::vector<std::shared_ptr<fw::Sprite>> holeAndMaskList;
    std::vector<std::string> zoneColorTargetsBallsWithColor;
    bool gameStarted = false;
    bool DEBUG_AI = false;
    bool mIsPaused = false;
    std::string reasonForAreYouSure;

    // A timed level re-places a ball that lands in its own zone at most this often.
    static constexpr int kMaxPlacementDraws = 1000;

    void dispose() override;
    void modalWasDismissed(const ScenePtr& modal, const std::string& result = "") override;
    void finishedTransitioning() override;
    virtual double randomRange(double max, double min = 0);
    virtual void createBarrier(double x, double width, double gapSize);
    virtual void createBall(const std::string& color, int x, int y, double minSpeed, double maxSpeed,
                            int targetZone);
    virtual void saveUserScoresAndExitToLevelPicker();
    virtual void saveUserScoresAndGotoNextLevel();
    virtual void saveUserScores();
    virtual void restartGame();
    virtual void endGame(bool won, bool quiet = false);
    virtual std::shared_ptr<fw::Sprite> generateBackground(const std::vector<int>& colours);
    virtual void initializeGame(const std::shared_ptr<Level>& level);
    virtual void removeBarrier(const BarrierPtr& barrier);
    virtual void removeBall(const BallPtr& ball);
    virtual void startGame();
    virtual void startLevel();
    virtual void onDown(fw::Event& event);
    virtual void onUp(fw::Event& event);
    virtual void onMove(fw::Event& event);
    virtual bool isBallInCorrectZone(const BallPtr& ball);
    virtual bool userHasWon();
    virtual void seperateBallFromOtherBalls(const BallPtr& ball, double dt);
    virtual void tryToSolveForNearestBall(const BarrierPtr& barrier, double dt);
    virtual void this_onEnterFrame(fw::Event& event);
    virtual void moveBall(const BallPtr& ball, double x, double y, double dt);
    virtual void solveCollision(const BallPtr& ball, const BarrierPtr& barrier, double dt);
    virtual void addFooter();
    virtual void retry_onClick(fw::Event& event);
    virtual void home_onClick(fw::Event& event);

    std::string className() const override { return "com.dorvix.tessalund.Game"; }

    // The level's number as its name reads (0 when the name holds none, as "Random").
    int levelNumber();

private:
    void listenForInput();
    void stopListening();
    void stage_onUp(fw::Event& event);
    void scheduleSpawn(const LevelBallEntry& entry, int x, int y, double delay);
    void placeAwayFromHomeZone(const BallPtr& ball);
    int movesIn(double ms) const;
    // One move of every ball by dt milliseconds, with the walls, barriers and separation.
    void moveBalls(double dt);
    void setButtonsOff();
    void setButtonsLit();
    void goToTitleScreen();
    std::shared_ptr<Level> levelAfter(int n);

    // The centre of each ball (by its index in `balls`) while a frame moves them, kept
    // current as each one moves: the separation of every ball reads all the others', and
    // measuring each anew made that the costliest part of a frame.
    std::vector<fw::Point> frameCentres;
    bool frameCentresKept = false;

    // Spawn and start timers, dropped by dispose so none fires into a released scene.
    std::vector<tween::TweenHandle> pendingTimers;
    bool disposed = false;
    bool resultSaved = false;  // this play's result is in the progress store
};

using GamePtr = std::shared_ptr<Game>;

}  // namespace game
