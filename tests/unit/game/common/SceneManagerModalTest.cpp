#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/common/SceneManager.h"
#include "game/scenes/Scene.h"
#include "platform/display/Lib.h"
#include "platform/events/MouseEvent.h"
#include "support/GameFixture.h"
#include "unit/game/common/RecordingScene.h"

namespace {

using game::SceneManager;

class SceneManagerModalTest : public GameFixture {
protected:
    // B fills the stage and counts the presses that reach it.
    void start() {
        b = RecordingScene::make("B", 1024, 768);
        b->addEventListener(fw::MouseEvent::MOUSE_DOWN, [this](fw::Event&) { ++pressesOnB; });
        bootWith([this] { manager().runWithScene(b); });
        // An odd size, so both roundings of the centring show.
        popup = RecordingScene::make("popup", 201, 101);
        popup->addEventListener(fw::MouseEvent::MOUSE_DOWN, [this](fw::Event&) { ++pressesOnPopup; });
    }
    SceneManager& manager() { return SceneManager::getInstance(); }
    // Scene hooks and the manager's lines, in the order they were written, from `from` on.
    std::vector<std::string> story(size_t from = 0) const {
        std::vector<std::string> out;
        const auto& lines = logLines();
        for (size_t i = from; i < lines.size(); ++i) {
            const auto& l = lines[i];
            if (l.rfind("Scene:", 0) != 0 && l.rfind("SceneManager:", 0) != 0) continue;
            out.push_back(l.substr(l.find(": ") + 2));
        }
        return out;
    }

    std::shared_ptr<RecordingScene> b;
    std::shared_ptr<RecordingScene> popup;
    int pressesOnB = 0;
    int pressesOnPopup = 0;
};

class PopIn : public SceneManagerModalTest, public ::testing::WithParamInterface<double> {};

// Whatever duration is passed, the pop-up waits 0.5 s unseen, then grows elastically from
// the stage centre to its centred rectangle over one second.
TEST_P(PopIn, WaitsHalfASecondThenGrowsIntoItsCentredRectangle) {
    start();
    manager().presentModalScene(popup, GetParam());
    EXPECT_EQ(fw::Lib::current()->children().back(), popup);
    EXPECT_EQ(popup->x, 513);  // tx 412 + 100.5, rounded
    EXPECT_EQ(popup->y, 385);  // ty 334 + 50.5, rounded
    for (int t = 0; t < 480; t += 17) {
        frame();
        ASSERT_EQ(popup->scaleX, 0);
        ASSERT_EQ(popup->alpha, 0);
        ASSERT_EQ(popup->x, 513);
    }
    double largest = 0;
    for (int t = 0; t < 1100; t += 17) {
        frame();
        largest = std::max(largest, popup->scaleX);
    }
    EXPECT_GT(largest, 1.0);  // the elastic overshoot
    EXPECT_EQ(popup->x, 412);
    EXPECT_EQ(popup->y, 334);
    EXPECT_EQ(popup->scaleX, 1);
    EXPECT_EQ(popup->scaleY, 1);
    EXPECT_EQ(popup->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(SceneManager, PopIn, ::testing::Values(0.0, 2.0, 10.0));

TEST_F(SceneManagerModalTest, ModalQuestionLogsThePopUpEveryTime) {
    start();
    EXPECT_FALSE(manager().isDisplayingModalDialog());
    manager().presentModalScene(popup, 2.0);
    EXPECT_TRUE(manager().isDisplayingModalDialog());  // already during the delay
    EXPECT_TRUE(manager().isDisplayingModalDialog());
    EXPECT_EQ(messagesFrom("SceneManager"), (std::vector<std::string>{"null", "popup", "popup"}));
}

struct DismissCase {
    std::optional<std::string> result;
    std::string received;
};

class Dismiss : public SceneManagerModalTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(Dismiss, TellsTheSceneBelowThenDisposesAndRemovesThePopUp) {
    start();
    manager().presentModalScene(popup, 2.0);
    advance(1600);
    const size_t mark = logLines().size();
    if (GetParam().result)
        manager().dismissModal(1.0, *GetParam().result);
    else
        manager().dismissModal(1.0);
    // Input is off at once, before any fading.
    EXPECT_FALSE(popup->mouseEnabled);
    EXPECT_FALSE(popup->mouseChildren);
    advance(900);
    EXPECT_TRUE(story(mark).empty());
    EXPECT_GT(popup->alpha, 0);
    advance(200);
    const std::string r = GetParam().received;
    EXPECT_EQ(story(mark), (std::vector<std::string>{"removing 1 popup", "B.modalWasDismissed(popup,\"" + r + "\")",
                                                     "removing 2 popup", "removing 3 popup", "popup.dispose",
                                                     "removing 4 popup", "removing 5popup"}));
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(manager().currentModalScene, nullptr);
    EXPECT_FALSE(manager().isDisplayingModalDialog());
}

INSTANTIATE_TEST_SUITE_P(SceneManager, Dismiss,
                         ::testing::Values(DismissCase{std::nullopt, ""}, DismissCase{std::string(""), ""},
                                           DismissCase{game::Scene::BUTTON_CLICK_RETRY, "RETRY_BUTTON_CLICK"}));

// Presses over the pop-up reach it only while it is grown and not closing; otherwise
// they fall through to the scene below.
TEST_F(SceneManagerModalTest, PressesFallThroughDuringTheDelayAndOnceClosing) {
    start();
    manager().presentModalScene(popup, 2.0);
    frame();
    press(512, 384);
    advance(1600);
    press(512, 384);
    manager().dismissModal(2.0);
    press(512, 384);
    EXPECT_EQ(pressesOnPopup, 1);
    EXPECT_EQ(pressesOnB, 2);
}

// The scene below may change screen from its hook: the incoming scene goes above the
// faded pop-up, which is taken off right after; the pop-up still counts as shown inside.
TEST_F(SceneManagerModalTest, HookMayStartATransition) {
    start();
    auto c = RecordingScene::make("C");
    std::optional<bool> shownInHook;
    b->onDismissed = [&] {
        shownInHook = manager().isDisplayingModalDialog();
        manager().transitionToSceneFade(c, 2.0);
        EXPECT_EQ(fw::Lib::current()->children().back(), c);
    };
    manager().presentModalScene(popup, 2.0);
    advance(1600);
    manager().dismissModal(1.0, game::Scene::BUTTON_CLICK_HOME);
    advance(1100);
    ASSERT_TRUE(shownInHook.has_value());
    EXPECT_TRUE(*shownInHook);
    EXPECT_EQ(fw::Lib::current()->children(), (std::vector<fw::DisplayObjectPtr>{b, c}));
    advance(2100);
    EXPECT_EQ(fw::Lib::current()->children(), (std::vector<fw::DisplayObjectPtr>{c}));
}

// The level picker presents a pop-up right after its transition starts: it lies above the
// incoming scene and is still shown when the transition ends.
TEST_F(SceneManagerModalTest, PopUpRightAfterATransitionStaysOnTop) {
    start();
    auto c = RecordingScene::make("C");
    manager().transitionToSceneFade(c, 2.0);
    manager().presentModalScene(popup, 2.0);
    EXPECT_EQ(fw::Lib::current()->children(), (std::vector<fw::DisplayObjectPtr>{b, c, popup}));
    advance(2100);
    EXPECT_EQ(fw::Lib::current()->children(), (std::vector<fw::DisplayObjectPtr>{c, popup}));
    EXPECT_TRUE(manager().isDisplayingModalDialog());
}

}  // namespace
