/*
 * Checks which display object a mouse press reaches and what coordinates it carries. The fixture
 * boots a headless stage and puts one mouse-down listener on the stage, which stores the target's
 * name and the event's local and stage coordinates in `last`. `pressAt` clears `last`, clicks at a
 * stage point and returns what the listener stored. Only presses that bubble up to the stage are
 * seen. The tests cover the mouseEnabled and mouseChildren flags, bitmaps passing presses to their
 * sprite, bubbling order with currentTarget, and local coordinates under moved, scaled and turned
 * containers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Lib.h"
#include "platform/events/MouseEvent.h"
#include "support/DisplayHelpers.h"
#include "support/HeadlessFixture.h"

namespace {

using fw::MouseEvent;

// Name of the target of the next press, and where it was pressed in its coordinates.
struct Press {
    std::string target;
    double localX = -1, localY = -1, stageX = -1, stageY = -1;
};

class HitTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.boot();
        fw::Lib::stage()->name = "stage";
        fw::Lib::current()->name = "root";
        fw::Lib::stage()->addEventListener(MouseEvent::MOUSE_DOWN, [this](fw::Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            auto* target = dynamic_cast<fw::DisplayObject*>(m.target.get());
            // A target that is not a display object is recorded as "?".
            last = {target ? target->name : "?", m.localX, m.localY, m.stageX, m.stageY};
        });
    }

    Press pressAt(double x, double y) {
        // Clearing first means a press that never reaches the stage listener returns an empty
        // target and -1 coordinates, not the previous press's values.
        last = {};
        fx.press(x, y);
        fx.release(x, y);
        return last;
    }

    HeadlessFixture fx;
    Press last;
};

// One setting of the button's two flags and the name the press at (150, 120) must reach.
struct ButtonCase {
    bool mouseEnabled;
    bool mouseChildren;
    const char* expected;
};

TEST_F(HitTestTest, ASwitchedOffButtonLetsThePressFallThrough) {
    const ButtonCase cases[] = {
        {true, true, "face"},     // the button's picture takes the press, then it bubbles
        {true, false, "button"},  // the button keeps presses from its children
        {false, false, "below"},  // a disabled button: what lies below gets it
        {false, true, "face"},    // only the container is off; its children still take presses
    };
    auto root = fw::Lib::current();
    // The point (150, 120) lies inside all three objects: "below" covers 0..400, and the button
    // and its face cover 100..200 by 100..150.
    root->addChild(filledSprite("below", 0, 0, 400, 400));
    auto button = root->addChild(filledSprite("button", 100, 100, 100, 50));
    button->addChild(filledSprite("face", 0, 0, 100, 50));
    for (const auto& c : cases) {
        button->mouseEnabled = c.mouseEnabled;
        button->mouseChildren = c.mouseChildren;
        EXPECT_EQ(pressAt(150, 120).target, c.expected)
            << "mouseEnabled " << c.mouseEnabled << ", mouseChildren " << c.mouseChildren;
    }
    // (600, 600) is outside the 400 by 400 "below", so no child is hit and the stage itself
    // becomes the target.
    EXPECT_EQ(pressAt(600, 600).target, "stage");  // nothing there
}

TEST_F(HitTestTest, ABitmapHandsItsPressToItsSprite) {
    auto image = std::make_shared<fw::Image>();
    image->width = 20;
    image->height = 20;
    image->argb.assign(400, 0xFF0000FF);
    auto holder = fw::Lib::current()->addChild(std::make_shared<fw::Sprite>());
    holder->name = "holder";
    holder->x = 50;
    auto bitmap = holder->addChild(std::make_shared<fw::Bitmap>(std::make_shared<fw::BitmapData>(image)));
    bitmap->name = "bitmap";
    bitmap->x = 10;

    // 65 is the holder's 50, plus the bitmap's 10, plus 5 inside the 20 px image. The expected
    // localX is 15 (65 - 50), in the holder's space, not the bitmap's 5.
    Press p = pressAt(65, 5);
    EXPECT_EQ(p.target, "holder");
    EXPECT_DOUBLE_EQ(p.localX, 15);
}

TEST_F(HitTestTest, APressBubblesToTheStageWithTheListenersObjectAsCurrentTarget) {
    auto outer = fw::Lib::current()->addChild(filledSprite("outer", 0, 0, 300, 300));
    auto inner = outer->addChild(filledSprite("inner", 10, 10, 50, 50));
    std::vector<std::string> seen;
    // The listeners go on the target, its container and the stage, so one press shows the whole
    // bubbling path.
    for (fw::DisplayObjectPtr o : std::vector<fw::DisplayObjectPtr>{inner, outer, fw::Lib::stage()}) {
        o->addEventListener(MouseEvent::MOUSE_DOWN, [&seen](fw::Event& e) {
            auto* current = dynamic_cast<fw::DisplayObject*>(e.currentTarget.get());
            auto* target = dynamic_cast<fw::DisplayObject*>(e.target.get());
            seen.push_back(current->name + " for " + target->name);
        });
    }

    // (20, 20) is inside inner (10..60) and inside outer, so inner is the deepest object hit.
    fx.press(20, 20);

    EXPECT_EQ(seen, (std::vector<std::string>{"inner for inner", "outer for inner", "stage for inner"}));
}

struct LocalCase {
    double x, y, scale, rotation;  // the container
    double stageX, stageY;         // the press, worked out by hand
};

TEST_F(HitTestTest, LocalCoordinatesAreInTheTargetsOwnSpace) {
    // The target sits at (10, 20) inside the container; each press lands on its local (5, 7).
    const LocalCase cases[] = {
        {0, 0, 1, 0, 15, 27},
        {100, 50, 1, 0, 115, 77},
        {100, 50, 2, 0, 130, 104},     // 100 + 2 * 15, 50 + 2 * 27
        {300, 300, 1, 90, 273, 315},   // (x, y) turns to (-y, x)
        {300, 300, 2, 90, 246, 330},
    };
    auto container = fw::Lib::current()->addChild(std::make_shared<fw::Sprite>());
    container->name = "container";
    container->addChild(filledSprite("target", 10, 20, 40, 40));
    for (const auto& c : cases) {
        container->x = c.x;
        container->y = c.y;
        container->scaleX = container->scaleY = c.scale;
        container->rotation = c.rotation;
        Press p = pressAt(c.stageX, c.stageY);
        SCOPED_TRACE(testing::Message() << "container at " << c.x << "," << c.y << " scale " << c.scale
                                        << " rotation " << c.rotation);
        EXPECT_EQ(p.target, "target");
        // Rotation goes through trigonometry, so local values are compared with a tolerance
        // instead of exactly.
        EXPECT_NEAR(p.localX, 5, 1e-9);
        EXPECT_NEAR(p.localY, 7, 1e-9);
        EXPECT_DOUBLE_EQ(p.stageX, c.stageX);
        EXPECT_DOUBLE_EQ(p.stageY, c.stageY);
    }
}

}  // namespace
