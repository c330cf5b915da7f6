#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlEventInjector.h"
#include "platform/display/Lib.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"

namespace {

using fw::InputEvent;
using fw::InputKind;
using fw::SdlEventInjector;

struct WindowSize {
    int width, height;
};

// The real game in a window the player has resized: input goes through the window
// backend's mapping (SDL's dummy driver) and from there, as the game gets it, through the
// headless backend.
class ResizedWindowTest : public GameFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    ResizedWindowTest() {
        window = std::make_unique<fw::SdlBackend>();
        window->open({1024, 768, 60, 0xFFFFFF, 12, "Plumix", "com.dorvix.plumix"});
        std::vector<InputEvent> startup;
        window->pumpInput(startup);
        SdlEventInjector::resized(GetParam().width, GetParam().height);
        pumpWindow();
    }

    static game::SceneManager& manager() { return game::SceneManager::getInstance(); }
    template <class T>
    std::shared_ptr<T> current() {
        return std::dynamic_pointer_cast<T>(manager().currentScene);
    }

    // Hands what the window reported to the game, then one turn of the loop.
    void pumpWindow() {
        std::vector<InputEvent> got;
        ASSERT_TRUE(window->pumpInput(got));
        for (const auto& e : got) backend().queueInput(e);
        fw::Lib::poll();
    }

    // A click where the window shows this stage point.
    void clickAtStagePoint(double x, double y) {
        auto box = fw::Letterbox::fit(GetParam().width, GetParam().height, 1024, 768);
        int wx = static_cast<int>(std::lround(box.x + x * box.scale));
        int wy = static_cast<int>(std::lround(box.y + y * box.scale));
        SdlEventInjector::mouse(InputKind::MouseDown, wx, wy);
        SdlEventInjector::mouse(InputKind::MouseUp, wx, wy);
        pumpWindow();
    }
    void clickOn(const fw::DisplayObjectPtr& object) {
        const fw::Rectangle r = object->getBounds(nullptr);
        clickAtStagePoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    // A click in the window, in window pixels.
    void clickInWindow(int x, int y) {
        SdlEventInjector::mouse(InputKind::MouseDown, x, y);
        SdlEventInjector::mouse(InputKind::MouseUp, x, y);
        pumpWindow();
    }

    // The window was resized before the title was built: 3 s of splash, 2 s of fade,
    // then the play button's arrival.
    std::shared_ptr<game::TitleScreen> reachTitle() {
        bootGame();
        pumpWindow();  // the resize reaches the game during the splash
        advance(3009);
        auto title = current<game::TitleScreen>();
        EXPECT_NE(title, nullptr);
        advance(4505);
        return title;
    }

    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<fw::SdlBackend> window;
};

// A title built after the resize is laid out for the 1024 x 768 stage, and a click at the
// scaled place of its play button opens the picker; a click on a tile there opens that
// level.
TEST_P(ResizedWindowTest, AClickAtTheScaledPlaceOfAButtonReachesIt) {
    auto title = reachTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(fw::Lib::stage()->stageWidth, 1024);
    EXPECT_EQ(fw::Lib::stage()->stageHeight, 768);
    const fw::Rectangle play = title->playButton->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(play.x + play.width / 2, 512);
    EXPECT_LE(play.bottom(), 768);

    clickOn(title->playButton);
    auto picker = current<game::LevelPicker>();
    ASSERT_NE(picker, nullptr);
    advance(2533);

    clickOn(picker->levelIcons.at(0));
    EXPECT_NE(current<game::Game>(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<game::HowToPlayScene>(manager().currentModalScene), nullptr);
}

// Clicks on the bars land outside the stage: they reach nothing and break nothing.
TEST_P(ResizedWindowTest, ClicksOnTheBarsReachNothing) {
    auto title = reachTitle();
    ASSERT_NE(title, nullptr);
    const int w = GetParam().width, h = GetParam().height;
    const auto box = fw::Letterbox::fit(w, h, 1024, 768);
    ASSERT_TRUE(box.x > 0 || box.y > 0);
    // Both bars, at their outer edges and beside the stage.
    if (box.x > 0) {
        for (int y : {0, h / 2, h - 1}) {
            clickInWindow(0, y);
            clickInWindow(box.x - 1, y);
            clickInWindow(w - 1, y);
        }
    } else {
        for (int x : {0, w / 2, w - 1}) {
            clickInWindow(x, 0);
            clickInWindow(x, box.y - 1);
            clickInWindow(x, h - 1);
        }
    }
    advance(100);
    EXPECT_EQ(current<game::TitleScreen>(), title);
    EXPECT_EQ(title->playButton->scaleX, 1) << "no press bounce";
}

INSTANTIATE_TEST_SUITE_P(BothDirections, ResizedWindowTest,
                         ::testing::Values(WindowSize{1600, 900}, WindowSize{800, 900}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return info.param.width > info.param.height * 4 / 3 ? "BarsLeftAndRight"
                                                                                  : "BarsAboveAndBelow";
                         });

}  // namespace
