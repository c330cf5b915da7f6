/*
 * Tests game::Ball: its picture, its 32-pixel size and its one-second fade-in, the sounds it plays
 * when its home-zone state changes, its centre and target-zone list, and how it handles a colour
 * that has no picture. The fixture boots with an empty setup. zoneSounds keeps only the recorded
 * sound ids that contain "ball", so other sounds played during boot do not affect the expected
 * lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/graphics/Ball.h"
#include "platform/display/Bitmap.h"
#include "support/GameFixture.h"

namespace {

class BallTest : public GameFixture {
protected:
    void SetUp() override { bootWith([] {}); }
    std::vector<std::string> zoneSounds() const {
        std::vector<std::string> out;
        for (const auto& id : soundIds())
            if (id.find("ball") != std::string::npos) out.push_back(id);
        return out;
    }
};

TEST_F(BallTest, ShowsItsColourAndFadesInOverOneSecond) {
    auto ball = std::make_shared<game::Ball>("lightBlue", 0.15, 0);
    ASSERT_EQ(ball->numChildren(), 1);
    EXPECT_EQ(ball->getChildAt(0), ball->ballGraphic);
    auto bitmap = std::dynamic_pointer_cast<fw::Bitmap>(ball->ballGraphic->getChildAt(0));
    ASSERT_TRUE(bitmap && bitmap->bitmapData);
    EXPECT_EQ(ball->width(), 32);
    EXPECT_EQ(ball->ballGraphic->alpha, 0);
    EXPECT_TRUE(logged("Ball:")) << "the target zone line";
    // The constructor logs its target zone under the "Ball" source.
    EXPECT_EQ(messagesFrom("Ball").back(), "TARGET ZONE 0");
    advance(500);
    EXPECT_GT(ball->ballGraphic->alpha, 0);
    EXPECT_LT(ball->ballGraphic->alpha, 1);
    // 500 + 520 = 1020 ms is just past one second, so the fade has finished and alpha is exactly
    // 1.
    advance(520);
    EXPECT_EQ(ball->ballGraphic->alpha, 1);
    // A new ball starts at zone -2 and is not in a valid zone.
    EXPECT_EQ(ball->currentZone, -2);
    EXPECT_FALSE(ball->isInValidZone);
    EXPECT_EQ(ball->movementSpeed, 0.15);
}

// Only a change of the home-zone state makes a sound.
TEST_F(BallTest, ZoneReportsSoundOnlyOnChange) {
    struct Case {
        std::vector<bool> reports;
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {
        {{false}, {}},
        {{true, true, true}, {"sounds/ballCorrect.wav"}},
        {{true, false, false}, {"sounds/ballCorrect.wav", "sounds/ballIncorrect.wav"}},
        {{true, false, true}, {"sounds/ballCorrect.wav", "sounds/ballIncorrect.wav", "sounds/ballCorrect.wav"}},
    };
    for (const auto& c : cases) {
        backend().sounds.clear();
        auto ball = std::make_shared<game::Ball>("red", 0.1, 0);
        // The ball starts out not in a valid zone. A first report of false is therefore no change
        // and plays nothing, and repeated equal reports add no sounds.
        for (bool r : c.reports) ball->setHasEnteredValidZone(r);
        EXPECT_EQ(zoneSounds(), c.sounds);
        EXPECT_EQ(ball->isInValidZone, c.reports.back());
    }
}

TEST_F(BallTest, CentreAndTargetZones) {
    auto ball = std::make_shared<game::Ball>("red", 0.1, 3);
    ball->x = 100;
    ball->y = 200;
    // The centre is the position plus 16 on each axis, half of the 32-pixel picture.
    EXPECT_EQ(ball->getCenter(), fw::Point(116, 216));
    EXPECT_EQ(ball->getTargetZones(), std::vector<int>{3});
    ball->clearTargetZones();
    ball->addTargetZone(0);
    EXPECT_EQ(ball->getTargetZones(), std::vector<int>{0});
    // The last log line is still the constructor's "TARGET ZONE 3". Changing the targets
    // afterwards logs nothing new.
    EXPECT_EQ(messagesFrom("Ball").back(), "TARGET ZONE 3");
}

// A colour without a picture gives an invisible ball of size 0 that still exists.
TEST_F(BallTest, UnknownColourGivesAnEmptyPicture) {
    auto ball = std::make_shared<game::Ball>("mauve", 0.1, 0);
    EXPECT_EQ(ball->width(), 0);
    EXPECT_EQ(ball->height(), 0);
    EXPECT_EQ(ball->color, "mauve");
}

}  // namespace
