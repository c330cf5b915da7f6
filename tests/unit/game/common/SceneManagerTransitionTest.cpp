/*
 * Checks the scene manager's screen changes on the headless stage: the first scene shown by
 * runWithScene, the five transitions, which of the two tweens carries the completion, two
 * transitions in a row, and the removal pass. Each test boots through start(), calls a transition
 * directly or through a member pointer, then advances the clock. RecordingScene writes its hooks
 * to the log under source "Scene", so messagesFrom("Scene") shows when the incoming scene hears it
 * arrived and when the outgoing one is disposed. The manager is a singleton, so its currentScene,
 * scenesToDelete and collectionsRequested are read directly between steps.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <string>
#include <vector>

#include "game/common/SceneManager.h"
#include "platform/display/Lib.h"
#include "platform/system/System.h"
#include "support/GameFixture.h"
#include "tween/Actuate.h"
#include "unit/game/common/RecordingScene.h"

namespace {

using game::SceneManager;
using tween::Prop;

class SceneManagerTransitionTest : public GameFixture {
protected:
    // The first scene, put on the display as the game's start does.
    void start() {
        a = RecordingScene::make("A");
        // runWithScene runs as the boot's build step, so A is the root's only child before the
        // test body goes on.
        bootWith([this] { SceneManager::getInstance().runWithScene(a); });
    }
    SceneManager& manager() { return SceneManager::getInstance(); }
    const std::vector<fw::DisplayObjectPtr>& rootChildren() { return fw::Lib::current()->children(); }

    std::shared_ptr<RecordingScene> a;
};

// runWithScene adds the scene without a tween or a queue entry, so three seconds later no hook has
// been logged and A is not flagged for collection.
TEST_F(SceneManagerTransitionTest, FirstSceneIsShownAtOnceAndNeverToldItArrived) {
    start();
    EXPECT_EQ(manager().currentScene, a);
    ASSERT_EQ(rootChildren().size(), 1u);
    EXPECT_EQ(rootChildren()[0], a);
    advance(3000);
    EXPECT_TRUE(messagesFrom("Scene").empty());
    EXPECT_TRUE(manager().scenesToDelete.empty());
    EXPECT_FALSE(a->shouldBeGCD);
}

struct TransitionCase {
    const char* name;
    // One of the five transition methods, called with the incoming scene and a duration in
    // seconds.
    void (SceneManager::*run)(const game::ScenePtr&, double);
    Prop prop;
    double start;  // of the incoming scene, on a 1000 x 700 stage
    double oldEnd;
    double newEnd;
    // True when the completion rides on the outgoing scene's tween; in the tables below only the
    // slide left has it.
    bool completionOnOld;
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& os, const TransitionCase& c) { return os << c.name; }

// Reads x, y or alpha through the tween library's getter, so one table can check every transition.
double valueOf(const fw::DisplayObject& o, Prop p) { return tween::getProp(o, p); }

class EveryTransition : public SceneManagerTransitionTest, public ::testing::WithParamInterface<TransitionCase> {};

// The stage is resized first: the manager must read its size at the call, not assume 1024 x 768.
TEST_P(EveryTransition, MovesBothScenesThenTellsTheNewOneAndDisposesTheOld) {
    const auto& c = GetParam();
    start();
    fw::Lib::stage()->stageWidth = 1000;
    fw::Lib::stage()->stageHeight = 700;
    auto b = RecordingScene::make("B");
    b->x = 3;
    b->y = 4;
    b->alpha = 0.5;
    // The difference taken after the completion must equal the removal pass's five requests.
    const long gcBefore = fw::System::gcRequests();

    (manager().*c.run)(b, 2.0);

    EXPECT_TRUE(a->shouldBeGCD);
    EXPECT_FALSE(b->shouldBeGCD);
    EXPECT_EQ(manager().currentScene, b);
    ASSERT_EQ(manager().scenesToDelete.size(), 1u);
    EXPECT_EQ(manager().scenesToDelete[0], a);
    ASSERT_EQ(rootChildren().size(), 2u);
    EXPECT_EQ(rootChildren()[1], b);
    // The start comes from the resized stage: a slide left puts B at x 1000, not 1024, and a slide
    // down puts it at y -700.
    EXPECT_EQ(valueOf(*b, c.prop), c.start);

    // Halfway through the two seconds nothing has been reported and A is still on the root.
    advance(1000);
    EXPECT_TRUE(messagesFrom("Scene").empty());
    EXPECT_EQ(a->parent(), fw::Lib::current().get());

    advance(1100);
    // The incoming scene is told first, then the outgoing one is disposed and taken off the root.
    EXPECT_EQ(messagesFrom("Scene"), (std::vector<std::string>{"B.finishedTransitioning", "A.dispose"}));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(manager().scenesToDelete.empty());
    EXPECT_EQ(fw::System::gcRequests() - gcBefore, 5);
    EXPECT_EQ(valueOf(*a, c.prop), c.oldEnd);
    EXPECT_EQ(valueOf(*b, c.prop), c.newEnd);
    // Only the transition's one property moves.
    const double aRest[] = {0, 0, 1};
    // B's values as set before the call; its tween must not reset them.
    const double bRest[] = {3, 4, 0.5};
    const Prop props[] = {Prop::X, Prop::Y, Prop::Alpha};
    for (int i = 0; i < 3; ++i) {
        if (props[i] == c.prop) continue;
        EXPECT_EQ(valueOf(*a, props[i]), aRest[i]);
        EXPECT_EQ(valueOf(*b, props[i]), bRest[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SceneManager, EveryTransition,
    ::testing::Values(
        TransitionCase{"SlideLeft", &SceneManager::transitionToSceneSlideLeft, Prop::X, 1000, -1000, 0, true},
        TransitionCase{"SlideRight", &SceneManager::transitionToSceneSlideRight, Prop::X, -1000, 1000, 0, false},
        TransitionCase{"SlideDown", &SceneManager::transitionToSceneSlideDown, Prop::Y, -700, 700, 0, false},
        TransitionCase{"SlideUp", &SceneManager::transitionToSceneSlideUp, Prop::Y, 700, -700, 0, false},
        TransitionCase{"Fade", &SceneManager::transitionToSceneFade, Prop::Alpha, 0, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

class CompletionCarrier : public SceneManagerTransitionTest,
                          public ::testing::WithParamInterface<std::tuple<TransitionCase, bool>> {};

// Stopping the tween that carries the completion loses it; stopping the other one does not.
TEST_P(CompletionCarrier, RidesOnTheNamedScenesTween) {
    const auto& [c, stopCarrier] = GetParam();
    start();
    auto b = RecordingScene::make("B");
    (manager().*c.run)(b, 1.0);
    // The stopped tween is the carrier exactly when stopCarrier is true: for the slide left
    // (completion on the old scene) with stopCarrier true, A's tween is stopped; for the fade with
    // stopCarrier true, B's is.
    const bool stopOld = stopCarrier == c.completionOnOld;
    tween::Actuate::stop(stopOld ? game::ScenePtr(a) : game::ScenePtr(b));
    advance(1500);
    // No hook line at all exactly when the carrier was stopped, since the other tween never
    // reports.
    EXPECT_EQ(messagesFrom("Scene").empty(), stopCarrier);
}

INSTANTIATE_TEST_SUITE_P(
    SceneManager, CompletionCarrier,
    ::testing::Combine(
        ::testing::Values(
            TransitionCase{"SlideLeft", &SceneManager::transitionToSceneSlideLeft, Prop::X, 0, 0, 0, true},
            TransitionCase{"SlideRight", &SceneManager::transitionToSceneSlideRight, Prop::X, 0, 0, 0, false},
            TransitionCase{"SlideDown", &SceneManager::transitionToSceneSlideDown, Prop::Y, 0, 0, 0, false},
            TransitionCase{"SlideUp", &SceneManager::transitionToSceneSlideUp, Prop::Y, 0, 0, 0, false},
            TransitionCase{"Fade", &SceneManager::transitionToSceneFade, Prop::Alpha, 0, 0, 0, false}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "CarrierStopped" : "OtherStopped");
    });

// The later fade takes the earlier incoming scene's alpha tween over, and with it the
// earlier completion: one report, and it clears both outgoing scenes.
TEST_F(SceneManagerTransitionTest, TwoFadesInARowReportOnce) {
    start();
    auto b = RecordingScene::make("B");
    auto c = RecordingScene::make("C");
    manager().transitionToSceneFade(b, 2.0);
    advance(500);
    manager().transitionToSceneFade(c, 2.0);
    // The second call queues B behind A while A's removal is still pending.
    EXPECT_EQ(manager().scenesToDelete, (std::vector<game::ScenePtr>{a, b}));
    advance(3000);
    // The single completion disposes both queued scenes, in queue order.
    EXPECT_EQ(messagesFrom("Scene"), (std::vector<std::string>{"C.finishedTransitioning", "A.dispose", "B.dispose"}));
    ASSERT_EQ(rootChildren().size(), 1u);
    EXPECT_EQ(rootChildren()[0], c);
    EXPECT_EQ(c->alpha, 1);
}

// A slide to the left carries its completion on the outgoing scene, which the later slide
// does not take over: two reports, the first clearing both queued scenes, even the one
// still moving out, which must still finish its move and report.
TEST_F(SceneManagerTransitionTest, TwoSlidesLeftInARowReportTwice) {
    start();
    auto b = RecordingScene::make("B");
    auto c = RecordingScene::make("C");
    manager().transitionToSceneSlideLeft(b, 2.0);
    advance(500);
    manager().transitionToSceneSlideLeft(c, 2.0);
    const long gcBefore = fw::System::gcRequests();
    // The tween and the manager's queue must keep B alive until its own slide ends and reports.
    b.reset();  // only the manager and its tween hold it now
    advance(3000);
    EXPECT_EQ(messagesFrom("Scene"), (std::vector<std::string>{"C.finishedTransitioning", "A.dispose", "B.dispose",
                                                               "C.finishedTransitioning"}));
    // Two completions, each running a removal pass of five requests.
    EXPECT_EQ(fw::System::gcRequests() - gcBefore, 10);
    ASSERT_EQ(rootChildren().size(), 1u);
    EXPECT_EQ(rootChildren()[0], c);
    EXPECT_EQ(c->x, 0);
}

// removeOldScenes asks for five collections even with nothing to remove, and leaves in the queue
// any scene whose shouldBeGCD is not set.
TEST_F(SceneManagerTransitionTest, RemovalPassAlwaysAsksForFiveCollectionsAndKeepsUnflaggedEntries) {
    start();
    auto stray = RecordingScene::make("Stray");
    for (bool withEntry : {false, true}) {
        SCOPED_TRACE(withEntry ? "unflagged entry" : "empty queue");
        if (withEntry) manager().scenesToDelete.push_back(stray);
        const long before = fw::System::gcRequests();
        const long countedBefore = manager().collectionsRequested;
        manager().removeOldScenes();
        EXPECT_EQ(fw::System::gcRequests() - before, 5);
        EXPECT_EQ(manager().collectionsRequested - countedBefore, 5);
    }
    // The unflagged scene survives both passes and is never disposed.
    EXPECT_EQ(manager().scenesToDelete, (std::vector<game::ScenePtr>{stray}));
    EXPECT_TRUE(messagesFrom("Scene").empty());
}

}  // namespace
