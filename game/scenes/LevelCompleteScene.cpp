/*
 * Runs the level-complete pop-up: the awarded score counts up from 0 frame by frame, stars appear
 * as the count passes fractions of the maximum score, and the three buttons stay dim and deaf
 * until the count ends. Time comes from the platform timer in milliseconds, while awardDuration is
 * in seconds. endPresentation clamps the count to the award, shows the personal best stamp when
 * awardsCertificate is set, wakes the buttons and, when autoClose is set, closes the pop-up as
 * continue would. Retry and home close with a result; continue closes with none.
 */
#include "game/scenes/LevelCompleteScene.h"

#include <any>
#include <cmath>

#include "game/ApplicationMain.h"
#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "platform/display/Lib.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextFormat.h"
#include "tween/Actuate.h"

namespace game {

namespace {
std::shared_ptr<fw::Sprite> loadSprite(const std::string& path) {
    return std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic(path, true));
}

void passPressesThrough(fw::Sprite& decoration) {
    decoration.mouseEnabled = false;
    decoration.mouseChildren = false;
}

// A dim button is both faded to 0.6 and closed to presses, so its look always matches whether it
// answers.
void setLit(fw::Sprite& button, bool lit) {
    button.mouseEnabled = lit;
    button.mouseChildren = lit;
    button.alpha = lit ? 1.0 : 0.6;
}
}  // namespace

LevelCompleteScene::LevelCompleteScene(int maximumScore, int awardedScore, double awardDuration,
                                       const std::string& previousScore)
    : previousScore(previousScore) {
    // The frame listener starts the count-up at once. previousTime and startTime share the moment
    // of construction, so both the first frame's share and the stall timeout measure from it.
    addEventListener(fw::Event::ENTER_FRAME, this, &LevelCompleteScene::this_onEnterFrame);
    previousTime = fw::Lib::getTimer();
    startTime = previousTime;
    this->awardDuration = awardDuration;

    backgroundGraphic = Ui::makePicture(*this, "images/levelCompleteBG.png", 0, 0);
    this->awardedScore = awardedScore;
    const double bgW = backgroundGraphic->width();

    std::any fontAsset = ApplicationMain::getAsset(kFontId);
    // The pointer form of any_cast yields null when the asset holds another type, so font is left
    // empty instead of throwing.
    if (auto* f = std::any_cast<std::shared_ptr<fw::Font>>(&fontAsset)) font = *f;

    // The label starts at 0; each frame rewrites it.
    scoreLabel = Ui::makeLabel(kFontId, 0, 235, bgW, kTextColor, "0", fw::TextFormatAlign::CENTER, kScoreSize);
    addChild(scoreLabel);

    // Home, retry and continue sit 109 pixels apart on one row, and addButton builds all of them
    // dim.
    buttonHomeGraphic = addButton("images/button_endlevel_home.png", 167, 460);
    buttonHomeGraphic->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &LevelCompleteScene::onHome);
    buttonRetryGraphic = addButton("images/button_endlevel_retry.png", 276, 460);
    buttonRetryGraphic->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, &LevelCompleteScene::onRetry);

    starsGraphic = loadSprite("images/levelComplete_0star.png");
    starsGraphic->x = Ui::round(bgW * 0.5 - starsGraphic->width() * 0.5);
    starsGraphic->y = kStarsY;
    addChild(starsGraphic);

    buttonGraphic = addButton("images/button_endlevel_continue.png", 385, 460);
    // ok_onClick is overloaded; the typed member pointer picks the Event& form, and dispose must
    // build the same one to remove it.
    void (LevelCompleteScene::*onContinue)(fw::Event&) = &LevelCompleteScene::ok_onClick;
    buttonGraphic->addEventListener(fw::MouseEvent::MOUSE_DOWN, this, onContinue);

    if (this->previousScore == "0") this->previousScore = "-";  // a stored 0 is no best yet
    previousBest = Ui::makeLabel(kFontId, 0, 210, 100, kTextColor, this->previousScore, fw::TextFormatAlign::CENTER, 26);
    // The label is centred by its own width, read after it is made with the text.
    previousBest->x = bgW * 0.5 - previousBest->width() * 0.5;
    addChild(previousBest);

    this->maximumScore = maximumScore;
    SoundManager::getInstance().playSound("sounds/scorecalculate_v2.wav");
}

// Dimmed and deaf until the count-up ends.
std::shared_ptr<fw::Sprite> LevelCompleteScene::addButton(const std::string& path, double x, double y) {
    auto button = Ui::makePicture(*this, path, x, y);
    setLit(*button, false);
    return button;
}

void LevelCompleteScene::this_onEnterFrame(fw::Event&) {
    if (presentationFinished) return;
    const int now = fw::Lib::getTimer();
    const int elapsed = now - previousTime;
    previousTime = now;
    // This is the frame's share of the score: elapsed ms × points per second × 0.001. With 5000
    // points over 2 s and a 16 ms frame, that is 40 a frame; the count reaches 5000 on frame 125
    // and passes it on frame 126.
    const int increment = Ui::round(elapsed * (static_cast<double>(awardedScore) / awardDuration) * 0.001);
    currentScoreToDisplay += increment;
    // Passing the score ends the count; equal is not enough, a later frame passes it.
    if (currentScoreToDisplay > awardedScore || countUpStalled(increment, now)) endPresentation();
    // This runs after any endPresentation, so the last frame shows the clamped score, and the star
    // check runs on that value too.
    Ui::setLabelText(*scoreLabel, std::to_string(currentScoreToDisplay), kFontId, fw::TextFormatAlign::CENTER,
                     kScoreSize);
    awardStarsReached();
}

// A score so small that every frame rounds its share to 0 would never be passed, and the
// buttons would never wake: such a count ends when it has nothing left to add or its time is up.
bool LevelCompleteScene::countUpStalled(int increment, int now) const {
    // Example: 20 points over 2 s gives 0.16 for a 16 ms frame, which rounds to 0. The count then
    // waits until 2000 ms have passed since construction and ends showing 20. An award of 0 ends
    // on the first frame, since 0 is already reached.
    if (increment != 0) return false;
    return currentScoreToDisplay >= awardedScore || now - startTime >= awardDuration * 1000;
}

void LevelCompleteScene::endPresentation() {
    // Clamping first means a frame's overshoot never shows, and the stars are checked against the
    // exact award.
    currentScoreToDisplay = awardedScore;
    if (awardsCertificate) awardPersonalBestMarker();
    presentationFinished = true;
    setLit(*buttonGraphic, true);
    setLit(*buttonHomeGraphic, true);
    setLit(*buttonRetryGraphic, true);
    // The auto close goes through ok_onClick, so it bounces the continue button just as a press
    // would.
    if (autoClose) ok_onClick();
}

// Star k comes once the count reaches maximumScore × its scalar. The star given is always the next
// one, currentStarsToDisplay + 1, so stars arrive in order and one large frame share can bring
// several at once; the currentStarsToDisplay < k test stops any repeat.
void LevelCompleteScene::awardStarsReached() {
    const double thresholds[] = {GameConfig::scoreAwardOneScalar, GameConfig::scoreAwardTwoScalar,
                                 GameConfig::scoreAwardThreeScalar};
    for (int k = 1; k <= 3; ++k) {
        if (currentScoreToDisplay >= maximumScore * thresholds[k - 1] && currentStarsToDisplay < k) {
            awardStar(currentStarsToDisplay + 1, 2.0);
            currentStarsToDisplay += 1;
        }
    }
}

void LevelCompleteScene::awardStar(int star, double duration) {
    // Star numbers outside 1 to 3 are ignored.
    if (star < 1 || star > 3) return;
    auto picture = loadSprite("images/levelComplete_" + std::to_string(star) + "star.png");
    picture->alpha = 0;
    tween::Actuate::tween(picture, duration, {{tween::Prop::Alpha, 1}});
    // Each star picture is placed over the 0-star picture using that picture's width, so it covers
    // the one before. It is kept in the field for its number so dispose can remove it.
    picture->x = backgroundGraphic->width() * 0.5 - starsGraphic->width() * 0.5;
    picture->y = kStarsY;
    (star == 1 ? starsGraphicOne : star == 2 ? starsGraphicTwo : starsGraphicThree) = picture;
    addChild(picture);
    // The third star has its own sound.
    SoundManager::getInstance().playSound(star == 3 ? "sounds/starAll3.wav" : "sounds/starStandard.wav");
}

void LevelCompleteScene::awardPersonalBestMarker() {
    using tween::Prop;
    // Stamp and rays start at the pop-up's centre, transparent and 3.5 times their size, and
    // shrink to full size on their way to 70% across and 13% down.
    personalBestAward = loadSprite("images/highscore.png");
    spinningRaysAnchorSprite = std::make_shared<AnchoredSprite>(loadSprite("images/highscore_shine.png"));
    // Presses hit by bounds, and stamp and rays fly in over the whole pop-up at 3.5 times
    // their size just as the buttons wake: the decoration must never swallow their presses.
    passPressesThrough(*spinningRaysAnchorSprite);
    passPressesThrough(*personalBestAward);
    // The rays go in before the stamp, so the stamp draws over them.
    addChild(spinningRaysAnchorSprite);
    const double bgW = backgroundGraphic->width();
    const double bgH = backgroundGraphic->height();
    auto& rays = *spinningRaysAnchorSprite;
    rays.x = Ui::round(bgW * 0.5);
    rays.y = Ui::round(bgH * 0.5);
    rays.alpha = 0;
    rays.scaleX = rays.scaleY = 3.5;
    // The stamp's width and height are read for the rays' targets before its scale is set to 3.5
    // further down; moving that scaling earlier would aim the rays off the stamp.
    const int tx = Ui::round(bgW * 0.7);
    const int ty = Ui::round(bgH * 0.13);
    // The rays end centred on the stamp, measured at its full size.
    tween::Actuate::tween(spinningRaysAnchorSprite, GameConfig::personalBestAwardDuration,
                          {{Prop::ScaleX, 1.0},
                           {Prop::ScaleY, 1.0},
                           {Prop::Alpha, 1.0},
                           {Prop::X, tx + personalBestAward->width() * 0.5},
                           {Prop::Y, ty + personalBestAward->height() * 0.5}})
        .ease(tween::Expo::easeIn());
    // This second tween changes other properties and runs alongside the first, so the rays keep
    // turning while they fly in.
    tween::Actuate::tween(spinningRaysAnchorSprite, GameConfig::personalBestAwardSpinDuration,
                          {{Prop::Rotation, 359}})
        .ease(tween::Linear::easeNone())
        .repeat();

    auto& stamp = *personalBestAward;
    stamp.x = Ui::round(bgW * 0.5);
    stamp.y = Ui::round(bgH * 0.5);
    stamp.alpha = 0;
    addChild(personalBestAward);
    stamp.scaleX = stamp.scaleY = 3.5;
    SoundManager::getInstance().playSound("sounds/highScore.wav");
    tween::Actuate::tween(personalBestAward, GameConfig::personalBestAwardDuration,
                          {{Prop::ScaleX, 1.0}, {Prop::ScaleY, 1.0}, {Prop::Alpha, 1.0}, {Prop::X, tx}, {Prop::Y, ty}})
        .ease(tween::Expo::easeIn())
        .onComplete([token = lifetimeToken(), this] {
            // punchView runs only while the lifetime token has not expired, so the captured this
            // is not used once that token is gone.
            if (!token.expired()) punchView();
        });
}

void LevelCompleteScene::punchView() {
    // Bounces the whole pop-up once the stamp has landed.
    Ui::pressBounce(self<fw::DisplayObject>(), false, GameConfig::personalBestAwardDuration);
}

// The scene manager takes the pop-up's input away at once, so only the first press counts.
// Retry fades out over sceneTransitionDuration, home and continue over the shorter
// popupDuration: the flows after each answer are timed on these.
void LevelCompleteScene::onRetry(fw::Event&) {
    Ui::pressBounce(buttonRetryGraphic);
    SceneManager::getInstance().dismissModal(GameConfig::sceneTransitionDuration, Scene::BUTTON_CLICK_RETRY);
}

void LevelCompleteScene::onHome(fw::Event&) {
    Ui::pressBounce(buttonHomeGraphic);
    SceneManager::getInstance().dismissModal(GameConfig::popupDuration, Scene::BUTTON_CLICK_HOME);
}

// The event form forwards to the plain one, which endPresentation also calls for the auto close.
void LevelCompleteScene::ok_onClick(fw::Event&) { ok_onClick(); }

void LevelCompleteScene::ok_onClick() {
    Ui::pressBounce(buttonGraphic);
    SceneManager::getInstance().dismissModal(GameConfig::popupDuration);
}

void LevelCompleteScene::dispose() {
    // The same overload must be picked as when the listener was added, or it would not match.
    void (LevelCompleteScene::*onContinue)(fw::Event&) = &LevelCompleteScene::ok_onClick;
    buttonGraphic->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, onContinue);
    buttonHomeGraphic->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &LevelCompleteScene::onHome);
    buttonRetryGraphic->removeEventListener(fw::MouseEvent::MOUSE_DOWN, this, &LevelCompleteScene::onRetry);
    // The frame listener is removed too, so no count-up frame runs on a disposed scene.
    removeEventListener(fw::Event::ENTER_FRAME, this, &LevelCompleteScene::this_onEnterFrame);
    if (spinningRaysAnchorSprite) {
        spinningRaysAnchorSprite->dispose();
        removeChild(spinningRaysAnchorSprite);
        spinningRaysAnchorSprite = nullptr;
    }
    // Star pictures and the stamp exist only if they were awarded, so null fields are skipped;
    // every field is cleared either way.
    for (auto* field : {&buttonRetryGraphic, &backgroundGraphic, &buttonHomeGraphic, &buttonGraphic, &starsGraphic,
                        &starsGraphicOne, &starsGraphicTwo, &starsGraphicThree, &personalBestAward}) {
        if (*field) removeChild(*field);
        *field = nullptr;
    }
    // The two labels are always built, so they are removed without a check.
    removeChild(scoreLabel);
    scoreLabel = nullptr;
    removeChild(previousBest);
    previousBest = nullptr;
}

}  // namespace game
