/*
 * Tests the level-complete pop-up. It counts the score up from 0 to the awarded value over 3.5 s,
 * gives stars as thresholds are passed, and then lights its home, retry and continue buttons. The
 * tests also cover the personal-best stamp, the layout, the previous-best text, the result each
 * button sends, and the release of everything on close. make() builds a pop-up, sets its
 * certificate and auto-close flags, and presents it modally. countUp steps 17 ms frames until
 * presentationFinished is set. Results reach sink as (scene id, result) pairs.
 */
#include <cmath>

#include "game/scenes/LevelCompleteScene.h"
#include "platform/events/MouseEvent.h"
#include "unit/game/scenes/MenuFixture.h"

namespace {

using game::LevelCompleteScene;

class LevelCompleteTest : public MenuFixture {
protected:
    std::shared_ptr<LevelCompleteScene> make(int maximum, int awarded, const std::string& previous = "1234",
                                             bool certificate = false, bool autoClose = false) {
        // The flags are set after construction but before presentModalScene.
        auto popup = std::make_shared<LevelCompleteScene>(maximum, awarded, 3.5, previous);
        popup->awardsCertificate = certificate;
        popup->autoClose = autoClose;
        manager().presentModalScene(popup, 2.0);
        return popup;
    }
    // 17 ms frames until the count-up ends; the number of the frame that ended it.
    int countUp(LevelCompleteScene& popup, int limit = 400) {
        // Returns the 1-based frame that finished the count, or -1 if the count is still running
        // after limit frames (400 frames is 6.8 s).
        for (int n = 1; n <= limit; ++n) {
            frame(17);
            if (popup.presentationFinished) return n;
        }
        return -1;
    }
    static bool lit(const fw::Sprite& button) {
        // Lit means pressable and fully opaque. While the count runs, the buttons are disabled at
        // alpha 0.6.
        return button.mouseEnabled && button.mouseChildren && button.alpha == 1.0;
    }
};

// 7000 of 10000 in 3.5 s with 17 ms frames: 34 points a frame.
TEST_F(LevelCompleteTest, WorkedExampleCountsUpWithStarsOnTheRightFrames) {
    start();
    auto popup = make(10000, 7000, "1234", true);
    int starOneFrame = -1;
    int endFrame = -1;
    for (int n = 1; n <= 250 && endFrame < 0; ++n) {
        frame(17);
        if (starOneFrame < 0 && popup->starsGraphicOne) starOneFrame = n;
        if (popup->presentationFinished) endFrame = n;
        if (n == 205) {
            // At frame 205 the count has reached 205 x 34 = 6970, still short of 7000, so the
            // second star has not appeared.
            EXPECT_EQ(popup->scoreLabel->text(), "6970");
            EXPECT_EQ(popup->starsGraphicTwo, nullptr);
        }
    }
    // 88 x 34 = 2992 and 89 x 34 = 3026, so frame 89 is the first to pass 3000.
    EXPECT_EQ(starOneFrame, 89);
    // 206 x 34 = 7004 passes 7000, so the count ends here and shows 7000 exactly.
    EXPECT_EQ(endFrame, 206);
    EXPECT_EQ(popup->scoreLabel->text(), "7000");
    EXPECT_EQ(popup->scoreLabel->appliedFormat().size, 101);
    EXPECT_EQ(popup->currentStarsToDisplay, 2);
    // Star 2 comes after the end steps of the same frame, so it lies above the stamp.
    ASSERT_NE(popup->starsGraphicTwo, nullptr);
    EXPECT_GT(indexOf(*popup, popup->starsGraphicTwo), indexOf(*popup, popup->personalBestAward));
    EXPECT_EQ(popup->starsGraphicThree, nullptr);
    for (auto* b : {&popup->buttonGraphic, &popup->buttonHomeGraphic, &popup->buttonRetryGraphic}) EXPECT_TRUE(lit(**b));
}

// Landing exactly on the awarded score is not passing it: the end comes a frame later.
TEST_F(LevelCompleteTest, ExactLandingEndsOnTheNextFrame) {
    start();
    // 6970 = 205 x 34 is reached exactly at frame 205 but not passed, so the count ends at 206.
    // 6936 and 6937 are both passed by frame 205's 6970.
    for (auto [awarded, endFrame] : {std::pair{6970, 206}, {6936, 205}, {6937, 205}}) {
        auto popup = std::make_shared<LevelCompleteScene>(10000, awarded, 3.5, "1");
        // The pop-up is added straight to the stage rather than presented, and it is removed after
        // each case so the cases do not overlap.
        fw::Lib::current()->addChild(popup);
        EXPECT_EQ(countUp(*popup), endFrame) << awarded;
        EXPECT_EQ(popup->scoreLabel->text(), std::to_string(awarded));
        fw::Lib::current()->removeChild(popup);
    }
}

struct SmallScore {
    const char* name;
    int maximum;
    int awarded;
    int endFrame;
    int stars;
};

class TinyScore : public LevelCompleteTest, public ::testing::WithParamInterface<SmallScore> {};

// A score that rounds to nothing every frame can never be passed; the count still ends,
// once, with the awarded score shown, its stars given and the buttons lit.
TEST_P(TinyScore, CountUpStillEndsOnce) {
    const SmallScore& c = GetParam();
    start();
    auto popup = make(c.maximum, c.awarded, "0", false, true);
    // Awarded 0 or -1 ends on the first frame. The counts that never move end at frame 206,
    // because 206 x 17 = 3502 ms is the first frame past 3.5 s.
    EXPECT_EQ(countUp(*popup), c.endFrame);
    EXPECT_EQ(popup->scoreLabel->text(), std::to_string(c.awarded));
    // 50 of a maximum of 100 earns one star, while 50 of 10000 earns none, so the thresholds
    // follow the maximum.
    EXPECT_EQ(popup->currentStarsToDisplay, c.stars);
    for (auto* b : {&popup->buttonGraphic, &popup->buttonHomeGraphic, &popup->buttonRetryGraphic}) EXPECT_TRUE(lit(**b));
    advance(2000);
    // The auto-close ran once: one click, one result.
    ASSERT_EQ(sink->results.size(), 1u);
    // The auto-close sends an empty result, the same result Continue sends.
    EXPECT_EQ(sink->results[0].second, "");
    EXPECT_EQ(countOf(soundIds(), "sounds/buttonPress2.wav"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, TinyScore,
    ::testing::Values(SmallScore{"Zero", 10000, 0, 1, 0},
                      // 17 x 50 / 3500 rounds to 0: over at the first frame past 3.5 s.
                      SmallScore{"Fifty", 10000, 50, 206, 0}, SmallScore{"FiftyOfHundred", 100, 50, 206, 1},
                      SmallScore{"NegativeOne", 10000, -1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCompleteTest, PerfectScoreGivesStarsAsTheirThresholdsArePassed) {
    start();
    auto popup = make(10000, 10000);
    const size_t soundsBefore = soundIds().size();
    std::vector<std::pair<int, int>> starAt;  // (star, frame)
    for (int n = 1; n <= 300 && !popup->presentationFinished; ++n) {
        frame(17);
        // A while loop, so several stars given in one frame are each recorded with that frame.
        while (popup->currentStarsToDisplay > static_cast<int>(starAt.size()))
            starAt.emplace_back(static_cast<int>(starAt.size()) + 1, n);
    }
    ASSERT_EQ(starAt.size(), 3u);
    // 49 points a frame: 3000 first passed in frame 62, 7000 in frame 143, the end in 205.
    EXPECT_EQ(starAt[0].second, 62);
    EXPECT_EQ(starAt[1].second, 143);
    EXPECT_EQ(starAt[2].second, 205);
    auto played = soundsSince(soundsBefore);
    // The first two stars play the standard sound and the third plays the all-three sound.
    EXPECT_EQ(countOf(played, "sounds/starStandard.wav"), 2);
    EXPECT_EQ(countOf(played, "sounds/starAll3.wav"), 1);
    // Each star fades in over 2 s, over the empty row.
    const auto [bgW, bgH] = pictureSize("images/levelCompleteBG.png");
    const int rowW = pictureSize("images/levelComplete_0star.png").first;
    EXPECT_EQ(popup->starsGraphicThree->alpha, 0);
    // The third star's x is the unrounded centre over the background, while the empty star row at
    // the top of the pop-up is rounded half up.
    EXPECT_EQ(popup->starsGraphicThree->x, bgW * 0.5 - rowW * 0.5);
    EXPECT_EQ(popup->starsGraphicThree->y, 340);
    advance(1003);  // 59 frames
    EXPECT_GT(popup->starsGraphicThree->alpha, 0.9);
    EXPECT_LT(popup->starsGraphicThree->alpha, 1);
    advance(1003);
    EXPECT_EQ(popup->starsGraphicThree->alpha, 1);
}

TEST_F(LevelCompleteTest, LayoutFollowsTheBackgroundAndTheButtonsWaitDimmed) {
    start();
    auto popup = make(10000, 5000, "0");
    const auto [bgW, bgH] = pictureSize("images/levelCompleteBG.png");
    const int rowW = pictureSize("images/levelComplete_0star.png").first;
    EXPECT_EQ(popup->starsGraphic->x, std::floor(bgW * 0.5 - rowW * 0.5 + 0.5));
    EXPECT_EQ(popup->starsGraphic->y, 340);
    EXPECT_EQ(popup->scoreLabel->y, 235);
    EXPECT_EQ(popup->scoreLabel->width(), bgW);
    EXPECT_EQ(popup->previousBest->text(), "-");
    // The previous best is centred as a 100-pixel span: half the background width minus 50.
    EXPECT_EQ(popup->previousBest->x, bgW / 2.0 - 50);
    EXPECT_EQ(popup->previousBest->y, 210);
    struct B {
        fw::SpritePtr button;
        double x;
    };
    for (auto [button, x] : {B{popup->buttonHomeGraphic, 167}, B{popup->buttonRetryGraphic, 276},
                             B{popup->buttonGraphic, 385}}) {
        EXPECT_EQ(button->x, x);
        EXPECT_EQ(button->y, 460);
        EXPECT_FALSE(button->mouseEnabled);
        EXPECT_EQ(button->alpha, 0.6);
    }
    // Bottom to top as built.
    std::vector<fw::DisplayObjectPtr> expected = {popup->backgroundGraphic, popup->scoreLabel,
                                                  popup->buttonHomeGraphic, popup->buttonRetryGraphic,
                                                  popup->starsGraphic,      popup->buttonGraphic,
                                                  popup->previousBest};
    EXPECT_EQ(popup->children(), expected);
    // The count-up sound is the last sound played once the pop-up is built.
    EXPECT_EQ(soundIds().back(), "sounds/scorecalculate_v2.wav");
}

TEST_F(LevelCompleteTest, PreviousBestShowsADashForNothingStored) {
    start();
    // Both "0" and "-" show a dash; any other value is shown as given.
    for (auto [given, shown] : {std::pair{"0", "-"}, {"1234", "1234"}, {"-", "-"}}) {
        LevelCompleteScene popup(10000, 5000, 3.5, given);
        EXPECT_EQ(popup.previousBest->text(), shown);
    }
}

struct ButtonCase {
    const char* name;
    std::function<fw::SpritePtr(LevelCompleteScene&)> button;
    std::string result;
    int fadeMs;
};

class LevelCompleteButton : public LevelCompleteTest, public ::testing::WithParamInterface<ButtonCase> {};

// Deaf while counting; after the end a press bounces the button in place and closes the
// pop-up over its own duration with its result.
TEST_P(LevelCompleteButton, WorksOnlyAfterTheCount) {
    const ButtonCase& c = GetParam();
    start();
    auto popup = make(10000, 7000);
    auto button = c.button(*popup);
    // At 1700 ms the count is still running, so the press changes neither the scale nor the
    // sounds.
    advance(1700);
    pressMiddle(*button);
    EXPECT_EQ(button->scaleX, 1.0);
    EXPECT_EQ(countOf(soundIds(), "sounds/buttonPress2.wav"), 0);
    countUp(*popup);
    const double restX = button->x;
    pressMiddle(*button);
    EXPECT_EQ(button->scaleX, 0.9);
    // (fadeMs - 1) / 17 frames stop just short of the fade's length. For 1000 ms that is 58
    // frames, or 986 ms, and for 2000 ms it is 117 frames, or 1989 ms. The next frame then passes
    // the end and sends the result.
    const int framesBeforeEnd = (c.fadeMs - 1) / 17;
    advance(framesBeforeEnd * 17);
    EXPECT_TRUE(sink->results.empty());
    frame();
    ASSERT_EQ(sink->results.size(), 1u);
    EXPECT_EQ(sink->results[0], std::make_pair(std::string("com.dorvix.tessalund.scenes.LevelCompleteScene"), c.result));
    // 34 ms after the result, the bounce has settled at the button's old x and full scale.
    advance(34);
    EXPECT_EQ(button->x, restX);  // sprung back to where it stood
    EXPECT_EQ(button->scaleX, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LevelCompleteButton,
    ::testing::Values(ButtonCase{"Home", [](LevelCompleteScene& s) { return s.buttonHomeGraphic; },
                                 "HOME_BUTTON_CLICK", 1000},
                      ButtonCase{"Retry", [](LevelCompleteScene& s) { return s.buttonRetryGraphic; },
                                 "RETRY_BUTTON_CLICK", 2000},
                      ButtonCase{"Continue", [](LevelCompleteScene& s) { return s.buttonGraphic; }, "", 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// The stamp and the rays start at the centre at 3.5 times their size and fly to the
// stamp's corner in 0.7 s; then the whole pop-up punches and the rays turn on.
TEST_F(LevelCompleteTest, PersonalBestStampFliesToItsCorner) {
    start();
    auto popup = make(10000, 7000, "0", true);
    countUp(*popup);
    const auto [bgW, bgH] = pictureSize("images/levelCompleteBG.png");
    const auto [stampW, stampH] = pictureSize("images/highscore.png");
    auto stamp = popup->personalBestAward;
    auto rays = popup->spinningRaysAnchorSprite;
    ASSERT_TRUE(stamp && rays);
    // The stamp starts at the rounded centre, at 3.5 times its size and transparent, and it lies
    // above the rays.
    EXPECT_EQ(stamp->x, std::floor(bgW * 0.5 + 0.5));
    EXPECT_EQ(rays->y, std::floor(bgH * 0.5 + 0.5));
    EXPECT_EQ(stamp->scaleX, 3.5);
    EXPECT_EQ(rays->scaleX, 3.5);
    EXPECT_EQ(stamp->alpha, 0);
    EXPECT_GT(indexOf(*popup, stamp), indexOf(*popup, rays));
    EXPECT_EQ(countOf(soundIds(), "sounds/highScore.wav"), 1);
    const double restX = popup->x;
    // Exponential ease-in: halfway through, 2^-5 of the way.
    advance(357);
    // This is the ease 2^(10(t/d - 1)) with t = 357 and d = 700. The scale falls from 3.5 by 2.5
    // times that value, and the alpha of the rays follows the same curve.
    const double eased = std::pow(2, 10 * (357 / 700.0 - 1));
    EXPECT_NEAR(stamp->scaleX, 3.5 - 2.5 * eased, 1e-9);
    EXPECT_NEAR(rays->alpha, eased, 1e-9);
    advance(357);  // the first frame past 0.7 s
    // The stamp's corner goes to 70% of the width and 13% of the height, rounded. The rays are
    // centred on the stamp by adding half its size.
    const int tx = static_cast<int>(std::floor(bgW * 0.7 + 0.5));
    const int ty = static_cast<int>(std::floor(bgH * 0.13 + 0.5));
    EXPECT_EQ(stamp->x, tx);
    EXPECT_EQ(stamp->y, ty);
    EXPECT_EQ(stamp->scaleX, 1);
    EXPECT_EQ(rays->x, tx + stampW * 0.5);
    EXPECT_EQ(rays->y, ty + stampH * 0.5);
    EXPECT_EQ(rays->scaleY, 1);
    // The punch: shrunk to 0.9 and shifted, then springing back.
    EXPECT_EQ(popup->scaleX, 0.9);
    EXPECT_GT(popup->x, restX);
    advance(714);
    EXPECT_EQ(popup->x, restX);
    // 714 ms after the punch, the pop-up is back at its old x and full scale.
    EXPECT_EQ(popup->scaleX, 1);
    const double before = rays->rotation;
    frame();
    EXPECT_GT(rays->rotation, before);
}

TEST_F(LevelCompleteTest, DisposeReleasesListenersAndPictures) {
    start();
    // A perfect score with a certificate makes every optional graphic exist before the close.
    // Auto-close makes the pop-up close itself.
    auto popup = make(10000, 10000, "0", true, true);
    auto continueButton = popup->buttonGraphic;
    auto home = popup->buttonHomeGraphic;
    auto retry = popup->buttonRetryGraphic;
    countUp(*popup);
    ASSERT_TRUE(popup->starsGraphicThree && popup->spinningRaysAnchorSprite);
    auto rays = popup->spinningRaysAnchorSprite;
    advance(1100);  // the auto-close fade
    ASSERT_EQ(sink->results.size(), 1u);
    EXPECT_EQ(popup->numChildren(), 0);
    // The per-frame listener has been removed along with the mouse listeners, so nothing runs
    // after the close.
    EXPECT_FALSE(popup->hasEventListener(fw::Event::ENTER_FRAME));
    for (auto& b : {continueButton, home, retry}) EXPECT_FALSE(b->hasEventListener(fw::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(rays->numChildren(), 0);
    EXPECT_EQ(popup->spinningRaysAnchorSprite, nullptr);
    EXPECT_EQ(popup->personalBestAward, nullptr);
    EXPECT_EQ(popup->starsGraphicOne, nullptr);
    EXPECT_EQ(popup->scoreLabel, nullptr);
}

}  // namespace
