/*
 * Builds a play scene for one level. initializeGame seeds the shared generator from the level,
 * paints one background column per zone colour, lays out the barriers with their masks and wall
 * holes, adds the frame and, on a timed level, the footer, buttons and timer bar, then starts
 * listening for input. Layering follows the order of addChild calls: background and overlay lie
 * under the barriers, the frame over them, and the footer and timer bar on top.
 */
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/common/SoundManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "platform/display/Lib.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Multitouch.h"

namespace game {

namespace {
std::shared_ptr<fw::Sprite> loadSprite(const std::string& path) {
    return std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic(path, true));
}

double stageWidth() { return fw::Lib::stage()->stageWidth; }
double stageHeight() { return fw::Lib::stage()->stageHeight; }
}  // namespace

void Game::initializeGame(const std::shared_ptr<Level>& level) {
    DEBUG_AI = false;
    gameStarted = false;
    auto stage = fw::Lib::stage();
    stage->align = fw::StageAlign::TOP_LEFT;
    stage->scaleMode = fw::StageScaleMode::NO_SCALE;
    numStars = 0;
    zoneColorTargetsBallsWithColor = {};
    holeAndMaskList = {};
    mMultiTouch = fw::Multitouch::supportsTouchEvents();
    if (mMultiTouch) fw::Multitouch::inputMode = fw::MultitouchInputMode::TOUCH_POINT;

    kTimeLimit = level->getTimeLimit();
    curLevel = level;
    gameSeed = level->getSeed();
    // Every later draw of the level comes from this seeding, so a level replays exactly.
    Utils::setRandomSeed(gameSeed);

    // Columns follow the level's colour list, so zone i is column i; an unknown colour name gets
    // fill 0 but still takes a column.
    std::vector<int> fills;
    for (const auto& name : level->getZoneColors()) {
        fills.push_back(GameConfig::getTargetZoneColorForBallColor(name));
        zoneColorTargetsBallsWithColor.push_back(name);
    }
    Background = generateBackground(fills);
    addChild(Background);
    overlayImage = loadSprite("images/overlayDemo.png");
    addChild(overlayImage);

    // Taken just before the frame listener is added, so the first frame measures its time from
    // here.
    previousTime = fw::Lib::getTimer();
    addEventListener(fw::Event::ENTER_FRAME, this, &Game::this_onEnterFrame);

    wallLeft = mOrigin.x;
    wallRight = mDimensions.x;
    wallTop = mOrigin.y;
    wallBottom = mDimensions.y;
    curTouchID = -1;
    balls = {};
    ballSize = 32;
    barriers = {};

    const double W = stageWidth();
    const int n = level->getNumBarriers();
    auto& entries = level->getBarriers();
    auto gap = [&](int i) { return entries[static_cast<size_t>(i)].gapSize; };
    // Positions are barrier centres: one barrier stands at half the stage width, 512 on a
    // 1024-pixel stage; three or more split it evenly, so three give 256, 512 and 768. A level
    // with none adds no barrier.
    if (n == 1) {
        createBarrier(W * 0.5, 20, gap(0));
    } else if (n == 2) {
        // 0.333 and 0.666, not thirds: the two-barrier levels were laid out on these.
        createBarrier(W * 0.333, 20, gap(0));
        createBarrier(W * 0.666, 20, gap(1));
    } else if (n >= 3) {
        for (int i = 0; i < n; ++i) createBarrier(W / (n + 1) * (i + 1), 20, gap(i));
    }

    frameGraphic = loadSprite("images/frame.png");
    addChild(frameGraphic);

    // Only a timed level (limit above 0) gets the footer, so homeButton and retryButton stay null
    // on an untimed one.
    if (kTimeLimit > 0) {
        addFooter();
        // The limit is in seconds and the bar takes milliseconds: a 60-second level gives 60000.
        timerBar = std::make_shared<TimerBar>(kTimeLimit * 1000.0);
        timerBar->x = W * 0.5 - timerBar->width() * 0.5;
        timerBar->y = stageHeight() * 0.918;
        addChild(timerBar);
        SoundManager::getInstance().setBackgroundMusicVolume(0.8);
    }
    // Listening starts last, once the barriers the input handlers move are in place.
    listenForInput();
}

// Equal full-height columns across the stage, one per zone colour.
std::shared_ptr<fw::Sprite> Game::generateBackground(const std::vector<int>& colours) {
    const double W = stageWidth();
    const double H = stageHeight();
    // With no colours the loop draws nothing and the sprite stays empty; four colours on a
    // 1024-pixel stage give 256-pixel columns.
    const double zw = W / static_cast<double>(colours.size());
    auto background = std::make_shared<fw::Sprite>();
    for (size_t i = 0; i < colours.size(); ++i) {
        background->graphics.beginFill(static_cast<uint32_t>(colours[i]));
        background->graphics.drawRect(static_cast<double>(i) * zw, 0, zw, H);
        background->graphics.endFill();
    }
    return background;
}

void Game::createBarrier(double x, double width, double gapSize) {
    auto b = std::make_shared<Barrier>(width, gapSize, false);
    // x is the barrier's centre and the sprite's x its left edge, so a 20-wide barrier at 512 sits
    // at 502.
    b->x = x - width * 0.5;
    // Two 768-pixel blocks: the gap starts centred on the middle of the play area.
    b->y = wallTop - b->height() * 0.5 + mDimensions.y * 0.5;
    addChild(b);
    barriers.push_back(b);

    const double H = stageHeight();
    auto mask = std::make_shared<fw::Sprite>();
    mask->graphics.beginFill(0xFF0000);
    // The mask is the barrier's column from y 28 down to H - 92, 676 on a 768-pixel stage, so the
    // barrier's parts outside it stay hidden.
    mask->graphics.drawRect(b->x, 28, b->width(), H - 120);
    mask->graphics.endFill();
    mask->name = "mask_obj";
    addChild(mask);

    // Holes are added after the barrier and its mask, so they draw above the barrier.
    auto holeTop = loadSprite("images/wallHoleTop.png");
    holeTop->x = b->x - 4;
    holeTop->y = 28;
    addChild(holeTop);
    auto holeBottom = loadSprite("images/wallHoleBottom.png");
    holeBottom->x = b->x - 5;
    holeBottom->y = H * 0.845;
    addChild(holeBottom);

    b->setMask(mask);
    // Kept in threes, mask first, then top and bottom hole.
    holeAndMaskList.push_back(mask);
    holeAndMaskList.push_back(holeTop);
    holeAndMaskList.push_back(holeBottom);
}

void Game::addFooter() {
    const double W = stageWidth();
    const double H = stageHeight();
    footerBar = loadSprite("images/footerInner.png");
    footerBar->x = Ui::round(W * 0.016);
    footerBar->y = Ui::round(H * 0.918);
    addChild(footerBar);

    homeButton = loadSprite("images/button_home.png");
    homeButton->x = Ui::round(W * 0.023);
    homeButton->y = Ui::round(H * 0.926);
    retryButton = loadSprite("images/button_retryFooter.png");
    // Retry sits one home-button width plus a tenth to the right of home.
    retryButton->x = Ui::round(homeButton->width() * 1.1 + W * 0.023);
    retryButton->y = Ui::round(H * 0.926);
    homeButton->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &Game::home_onClick);
    retryButton->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &Game::retry_onClick);
    // Off until the level starts.
    Ui::disable(*homeButton, 0.3);
    Ui::disable(*retryButton, 0.3);
    addChild(homeButton);
    addChild(retryButton);

    // Reads "Level " plus the level's name, right-aligned in a 200-wide field whose left edge is
    // at 76.5% of the stage width.
    levelNameLabel = Ui::makeLabel("fonts/CreteRound-Regular.ttf", Ui::round(W * 0.765), Ui::round(H * 0.93), 200,
                                   0xFFFFFF, "Level " + curLevel->getName(), fw::TextFormatAlign::RIGHT, 26);
    addChild(levelNameLabel);
}

}  // namespace game
