/*
 * Checks the three pop-up scenes: where their buttons sit relative to the background picture, what
 * a press reports to the scene below, what the pop-up releases afterwards, and that only the first
 * of two answers counts. Every case starts on the fixture's ResultSink, which records a (class
 * name, result) pair each time a pop-up is dismissed. handProgress recomputes the tutorial hand's
 * easing on its own, so the hand's height can be compared with it frame by frame.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/HowToPlayScene.h"
#include "platform/events/MouseEvent.h"
#include "unit/game/scenes/MenuFixture.h"

namespace {

using game::AreYouSurePrompt;
using game::GameOverScene;
using game::HowToPlayScene;

class PopupTest : public MenuFixture {};

TEST_F(PopupTest, PromptButtonsStandOnTheBackgroundByItsWidth) {
    start();
    auto prompt = std::make_shared<AreYouSurePrompt>();
    const auto [bgW, bgH] = pictureSize("images/areYouSure.png");
    const int yesW = pictureSize("images/button_yes.png").first;
    // The yes button lies inside the picture, so both measurements give the picture's width.
    ASSERT_EQ(prompt->width(), bgW);
    EXPECT_EQ(prompt->getChildAt(0), prompt->backgroundGraphic);
    // The expected x is rounded half up through floor(v + 0.5); with bgW 400 and yesW 100 this
    // gives floor(80 - 25 + 0.5) = 55.
    EXPECT_EQ(prompt->buttonGraphicYes->x, std::floor(0.2 * bgW - 0.25 * yesW + 0.5));
    EXPECT_EQ(prompt->buttonGraphicYes->y, 100);
    // The no button's left edge sits at 52.5% of the background, whatever its own width.
    EXPECT_EQ(prompt->buttonGraphicNo->x, std::floor(0.525 * bgW + 0.5));
    EXPECT_EQ(prompt->buttonGraphicNo->y, 100);
}

TEST_F(PopupTest, SingleButtonPopupsCentreTheirButtonAt450) {
    start();
    struct Case {
        std::function<game::ScenePtr()> make;
        const char* background;
        const char* button;
    };
    const Case cases[] = {
        {[] { return std::make_shared<GameOverScene>(); }, "images/gameOverBG.png", "images/button_retry.png"},
        {[] { return std::make_shared<HowToPlayScene>(); }, "images/howToPlayBG.png", "images/button_continue.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background);
        auto popup = c.make();
        const int bgW = pictureSize(c.background).first;
        const int buttonW = pictureSize(c.button).first;
        // Child 1 is taken to be the button, which relies on the background being added first.
        auto button = popup->getChildAt(1);
        // With bgW 500 and buttonW 120, floor(250 - 60 + 0.5) = 190, which centres the button
        // horizontally.
        EXPECT_EQ(button->x, std::floor(bgW * 0.5 - buttonW * 0.5 + 0.5));
        EXPECT_EQ(button->y, 450);
    }
}

struct Press {
    const char* name;
    std::function<game::ScenePtr()> make;
    std::function<fw::SpritePtr(const game::ScenePtr&)> button;
    // The text the pop-up is expected to pass to modalWasDismissed; it is empty for the
    // single-button pop-ups.
    std::string result;
};

class PopupPress : public PopupTest, public ::testing::WithParamInterface<Press> {};

// One press: the button bounces and clicks, the pop-up fades over 2 s, and the scene below
// hears the result once; then the pop-up lets go of its listeners and pictures.
TEST_P(PopupPress, ReportsItsResultOnceAndReleasesEverything) {
    const Press& p = GetParam();
    start();
    auto popup = p.make();
    auto button = p.button(popup);
    // The 1.6 s settle leaves the button at rest and listening before it is measured and pressed.
    presentAndSettle(popup);
    const double restX = button->x;
    const double restW = button->width();
    const size_t soundsBefore = soundIds().size();

    pressMiddle(*button);
    EXPECT_EQ(button->scaleX, 0.9);
    // The press scales the button to 0.9 about its middle, so x moves by 5% of its rest width: a
    // 100-pixel button shifts 5 pixels right.
    EXPECT_EQ(button->x, std::floor(restX + 0.05 * restW + 0.5));
    EXPECT_EQ(soundsSince(soundsBefore), std::vector<std::string>{"sounds/buttonPress2.wav"});
    pressMiddle(*button);  // input is off while it fades
    // At 1983 ms the 2 s fade is not over and nothing is reported; the next 34 ms cross its end,
    // and exactly one result must arrive.
    advance(1983);
    EXPECT_TRUE(sink->results.empty());
    advance(34);

    ASSERT_EQ(sink->results.size(), 1u);
    EXPECT_EQ(sink->results[0].first, popup->className());
    EXPECT_EQ(sink->results[0].second, p.result);
    // A count of one press sound proves that the second press made during the fade was not
    // handled.
    EXPECT_EQ(countOf(soundIds(), "sounds/buttonPress2.wav"), 1);
    EXPECT_FALSE(button->hasEventListener(fw::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(std::dynamic_pointer_cast<fw::Sprite>(popup)->numChildren(), 0);
    EXPECT_FALSE(manager().isDisplayingModalDialog());
}

INSTANTIATE_TEST_SUITE_P(
    AllButtons, PopupPress,
    ::testing::Values(
        Press{"Yes", [] { return std::make_shared<AreYouSurePrompt>(); },
              [](const game::ScenePtr& s) { return std::static_pointer_cast<AreYouSurePrompt>(s)->buttonGraphicYes; },
              "OK_BUTTON_CLICK"},
        Press{"No", [] { return std::make_shared<AreYouSurePrompt>(); },
              [](const game::ScenePtr& s) { return std::static_pointer_cast<AreYouSurePrompt>(s)->buttonGraphicNo; },
              "CANCEL_BUTTON_CLICK"},
        Press{"GameOver", [] { return std::make_shared<GameOverScene>(); },
              [](const game::ScenePtr& s) { return std::static_pointer_cast<GameOverScene>(s)->buttonGraphic; }, ""},
        Press{"HowToPlay", [] { return std::make_shared<HowToPlayScene>(); },
              [](const game::ScenePtr& s) { return std::static_pointer_cast<HowToPlayScene>(s)->buttonGraphic; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class SecondAnswer : public PopupTest, public ::testing::WithParamInterface<bool> {};

// The first answer wins: the second button is pressed during the fade and reaches nothing.
TEST_P(SecondAnswer, DuringTheFadeIsIgnored) {
    const bool yesFirst = GetParam();
    start();
    auto prompt = std::make_shared<AreYouSurePrompt>();
    presentAndSettle(prompt);
    auto first = yesFirst ? prompt->buttonGraphicYes : prompt->buttonGraphicNo;
    auto second = yesFirst ? prompt->buttonGraphicNo : prompt->buttonGraphicYes;
    pressMiddle(*first);
    // One frame lets the first press take effect before the second one arrives.
    frame();
    pressMiddle(*second);
    // An unchanged scale shows that the second button never reacted.
    EXPECT_EQ(second->scaleX, 1.0);
    advance(2100);
    ASSERT_EQ(sink->results.size(), 1u);
    EXPECT_EQ(sink->results[0].second, yesFirst ? "OK_BUTTON_CLICK" : "CANCEL_BUTTON_CLICK");
    EXPECT_EQ(countOf(soundIds(), "sounds/buttonPress2.wav"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, SecondAnswer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "YesThenNo" : "NoThenYes"; });

// Penner's elastic ease-in-out with amplitude 1 and period 0.45, as the tutorial describes it.
double handProgress(double p) {
    // The ends are clamped, so samples at or past the end of a stroke give exactly 0 or 1.
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    // q maps p from 0..1 onto -1..1; 0.1125 is a quarter of the 0.45 period, the phase used when
    // the amplitude is 1.
    const double q = 2 * p - 1;
    const double wave = std::sin((q - 0.1125) * 2 * std::numbers::pi / 0.45);
    // At p = 0.5, q = 0 and the wave is sin(-π/2) = -1, so the result is 1 - 0.5 = 0.5, halfway
    // through the stroke.
    return p < 0.5 ? -0.5 * std::pow(2, 10 * q) * wave : 1 + 0.5 * std::pow(2, -10 * q) * wave;
}

// The hand rises from 350 to 250 in two seconds, sinks back in the next two, and so on;
// disposal stops it for good.
TEST_F(PopupTest, HandStrokesUpAndDownUntilDisposed) {
    start();
    auto popup = std::make_shared<HowToPlayScene>();
    auto hand = popup->handGraphic;
    EXPECT_EQ(hand->x, 130);
    EXPECT_EQ(hand->y, 350);
    int t = 0;
    // The samples fall inside strokes, on their edges and across several cycles; at 2250 ms the
    // integer division gives stroke 1 (a down stroke) and p = 0.125, and at 4000 ms p = 0 on an up
    // stroke, so the hand is expected at 350.
    for (int at : {250, 700, 1000, 1500, 2000, 2250, 3000, 3700, 4000, 6000, 9000}) {
        // frameAfter takes the time since the previous sample, not the absolute time.
        frameAfter(at - t);
        t = at;
        const double p = std::fmod(at / 2000.0, 1.0);
        const bool down = static_cast<int>(at / 2000) % 2 == 1;
        const double expected = down ? 250 + 100 * handProgress(p) : 350 - 100 * handProgress(p);
        EXPECT_NEAR(hand->y, expected, 1e-6) << "at " << at << " ms";
    }
    // The local hand pointer keeps the picture alive after dispose clears handGraphic, so its y
    // can still be read.
    popup->dispose();
    EXPECT_EQ(popup->handGraphic, nullptr);
    const double stopped = hand->y;
    advance(1000);
    EXPECT_EQ(hand->y, stopped);
    EXPECT_FALSE(popup->actInst.active());
}

}  // namespace
