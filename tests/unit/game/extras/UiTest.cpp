/*
 * Exercises the game's UI helpers on a booted game, using a 200 x 100 test picture placed at (100,
 * 50). The helpers covered are rounding, picture creation, the press bounce with its sound,
 * switching off, popIn and labels. The fixture's mouse-down listener counts presses and starts the
 * bounce. The advance and frame calls move the tweens, so positions and scales can be compared
 * with exact values both during and after an animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/extras/Ui.h"
#include "platform/display/Lib.h"
#include "platform/events/MouseEvent.h"
#include "support/GameFixture.h"
#include "support/WavWriter.h"

namespace {

using game::Ui;

TEST(UiRoundTest, HalvesGoUp) {
    // Halves go toward positive infinity: -2.5 gives -2 and -0.51 gives -1, while 2.49 stays at 2.
    const std::pair<double, int> cases[] = {{2.5, 3}, {-2.5, -2}, {2.49, 2}, {-0.5, 0}, {-0.51, -1}, {7, 7}};
    for (auto [v, expected] : cases) EXPECT_EQ(Ui::round(v), expected) << v;
}

class UiTest : public GameFixture {
protected:
    void SetUp() override {
        writePicture("images/button_play.png", 200, 100);
        writeAsset("sounds/buttonPress2.wav", silentWav());
        boot();
        // Placed at (100, 50) over a 200 x 100 picture, so the press offsets below work out to
        // whole pixels.
        button = Ui::makePicture(*fw::Lib::current(), "images/button_play.png", 100, 50);
        button->addEventListener(fw::MouseEvent::MOUSE_DOWN, [this](fw::Event&) {
            ++presses;
            Ui::pressBounce(button);
        });
    }
    std::shared_ptr<fw::Sprite> button;
    int presses = 0;
};

TEST_F(UiTest, PictureIsPlacedOnTopOfItsParent) {
    EXPECT_EQ(fw::Lib::current()->children().back(), button);
    EXPECT_EQ(button->numChildren(), 1);
    EXPECT_EQ(button->x, 100);
    EXPECT_EQ(button->width(), 200);
}

TEST_F(UiTest, PressShrinksAboutTheCentreClicksAndSpringsBack) {
    // (150, 80) lies inside the button's 200 x 100 area that starts at (100, 50).
    press(150, 80);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->x, 110);  // 5 % of 200 to the right
    EXPECT_EQ(button->y, 55);   // 5 % of 100 down
    // A scale of 0.9 plus a shift of 5 % on each side keeps the centre in place: 110 + 0.9 x 200 /
    // 2 = 200 = 100 + 200 / 2.
    EXPECT_EQ(button->scaleX, 0.9);
    EXPECT_EQ(button->scaleY, 0.9);
    EXPECT_EQ(soundIds(), (std::vector<std::string>{"sounds/buttonPress2.wav"}));
    advance(1100);
    EXPECT_EQ(button->x, 100);
    EXPECT_EQ(button->y, 50);
    EXPECT_EQ(button->scaleX, 1);
}

// A second press mid-bounce takes the shifted, shrunk state as its rest: the button
// settles off its place.
TEST_F(UiTest, SecondPressMidBounceSettlesOffPlace) {
    press(150, 80);
    advance(34);
    const double x1 = button->x, y1 = button->y, w1 = button->width(), h1 = button->height();
    // Makes sure 34 ms really caught the button mid-bounce; otherwise the checks below could not
    // tell the two rest points apart.
    ASSERT_NE(x1, 100);
    press(150, 80);
    EXPECT_EQ(button->x, Ui::round(x1 + 0.05 * w1));
    EXPECT_EQ(button->y, Ui::round(y1 + 0.05 * h1));
    advance(1100);
    // The second bounce returns to the position read at 34 ms, not to (100, 50).
    EXPECT_EQ(button->x, x1);
    EXPECT_EQ(button->y, y1);
    EXPECT_EQ(button->scaleX, 1);
    EXPECT_EQ(soundIds().size(), 2u);
}

TEST_F(UiTest, SwitchedOffButtonIgnoresPresses) {
    // Lowers alpha and turns off mouseChildren, so the press reaches no listener, causes no move
    // and plays no sound.
    Ui::disable(*button, 0.5);
    press(150, 80);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(button->x, 100);
    EXPECT_EQ(button->alpha, 0.5);
    EXPECT_FALSE(button->mouseChildren);
    EXPECT_TRUE(backend().sounds.empty());
}

// Invisible during the delay, then growing about the centre it will have, ending
// exactly on the (unrounded) target.
TEST_F(UiTest, PopInGrowsFromItsCentreAfterTheDelay) {
    Ui::popIn(button, 300, 200, 1.0, 0.5);
    // 300 + 200 / 2 and 200 + 100 / 2: the button waits at the centre of its final rectangle.
    EXPECT_EQ(button->x, 400);
    EXPECT_EQ(button->y, 250);
    // For about the first 480 ms, inside the delay, it stays at scale 0 and alpha 0 without
    // moving.
    for (int t = 0; t < 480; t += 17) {
        frame();
        ASSERT_EQ(button->scaleX, 0);
        ASSERT_EQ(button->alpha, 0);
        ASSERT_EQ(button->x, 400);
    }
    for (int t = 0; t < 1100; t += 17) {
        frame();
        auto bounds = button->getBounds(nullptr);
        // While it grows, the centre of its bounds stays on (400, 250).
        ASSERT_NEAR(bounds.x + bounds.width / 2, 400, 1e-6);
        ASSERT_NEAR(bounds.y + bounds.height / 2, 250, 1e-6);
    }
    EXPECT_EQ(button->scaleX, 1);
    EXPECT_EQ(button->alpha, 1);
}

TEST_F(UiTest, PopInStartsRoundedAndEndsOnTheExactTarget) {
    Ui::popIn(button, 10.25, 20.75, 0.5);
    EXPECT_EQ(button->x, 110);  // round(110.25)
    EXPECT_EQ(button->y, 71);   // round(70.75)
    advance(600);
    // The last tween step sets the fractional target as given, with no rounding.
    EXPECT_EQ(button->x, 10.25);
    EXPECT_EQ(button->y, 20.75);
}

TEST_F(UiTest, LabelCarriesItsFormatAgainAfterEveryChange) {
    auto label = Ui::makeLabel("fonts/CreteRound-Regular.ttf", 12, 34, 300, 0x112233, "Level 1", "center", 28);
    EXPECT_EQ(label->x, 12);
    EXPECT_EQ(label->y, 34);
    EXPECT_EQ(label->width(), 300);
    // The colour goes to textColor, while the applied format holds font, align and size and leaves
    // its own colour empty.
    EXPECT_EQ(label->textColor(), 0x112233u);
    EXPECT_FALSE(label->selectable);
    EXPECT_EQ(label->appliedFormat().font, "fonts/CreteRound-Regular.ttf");
    EXPECT_EQ(label->appliedFormat().align, "center");
    EXPECT_EQ(label->appliedFormat().size, 28);
    EXPECT_FALSE(label->appliedFormat().color.has_value());

    // The format is passed again with the new text, and the checks show it still applies
    // afterwards.
    Ui::setLabelText(*label, "Level 2", "fonts/CreteRound-Regular.ttf", "center", 28);
    EXPECT_EQ(label->text(), "Level 2");
    EXPECT_EQ(label->appliedFormat().font, "fonts/CreteRound-Regular.ttf");
    EXPECT_EQ(label->appliedFormat().size, 28);
}

}  // namespace
