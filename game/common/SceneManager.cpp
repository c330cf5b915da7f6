#include "game/common/SceneManager.h"

#include <algorithm>
#include <cmath>

#include "game/GameConfig.h"
#include "game/GameRuntime.h"
#include "platform/display/Lib.h"
#include "platform/system/Log.h"
#include "platform/system/System.h"
#include "tween/Actuate.h"

namespace game {

namespace {
std::string textOf(const ScenePtr& scene) { return scene ? scene->toString() : "null"; }

// Fixed line numbers, not __LINE__: these debug lines read the same in every build, so logs
// stay comparable however this file is edited.
void logLine(int line, const std::string& message) { fw::Log::write("SceneManager", line, message); }

int wholePixels(double v) { return static_cast<int>(std::floor(v + 0.5)); }
}  // namespace

SceneManager& SceneManager::getInstance() {
    auto& manager = GameContext::current().sceneManager;
    if (!manager) manager = std::make_unique<SceneManager>();
    return *manager;
}

// The first scene arrives without a transition, so it never gets finishedTransitioning().
void SceneManager::runWithScene(const ScenePtr& scene) {
    scenesToDelete.clear();
    currentScene = scene;
    fw::Lib::current()->addChild(scene);
}

// Empty on purpose: screens always replace one another through a transition; there is no stack.
void SceneManager::pushScene(const ScenePtr&) {}

void SceneManager::popScene() {}

void SceneManager::transitionToSceneSlideLeft(const ScenePtr& scene, double duration) {
    double w = fw::Lib::stage()->stageWidth;
    transition(scene, duration, tween::Prop::X, w, -w, true);
}

void SceneManager::transitionToSceneSlideRight(const ScenePtr& scene, double duration) {
    double w = fw::Lib::stage()->stageWidth;
    transition(scene, duration, tween::Prop::X, -w, w, false);
}

void SceneManager::transitionToSceneSlideDown(const ScenePtr& scene, double duration) {
    double h = fw::Lib::stage()->stageHeight;
    transition(scene, duration, tween::Prop::Y, -h, h, false);
}

void SceneManager::transitionToSceneSlideUp(const ScenePtr& scene, double duration) {
    double h = fw::Lib::stage()->stageHeight;
    transition(scene, duration, tween::Prop::Y, h, -h, false);
}

void SceneManager::transitionToSceneFade(const ScenePtr& scene, double duration) {
    transition(scene, duration, tween::Prop::Alpha, 0, 0, false);
}

// The shared steps of every transition: queue the old scene, put the new one on top at its
// start value, and move both on the one property. The completion keeps its tween's scene
// alive, as it would be in a collected runtime: an outgoing scene already disposed by an
// earlier completion still moves out and still reports its own completion. Only the slide to
// the left reports on the outgoing scene's tween, so two quick slides left report twice
// where two fades report once; keep it so, the scenes' finishedTransitioning calls follow it.
void SceneManager::transition(const ScenePtr& scene, double duration, tween::Prop prop, double start, double oldEnd,
                         bool completionOnOld) {
    ScenePtr old = currentScene;
    old->shouldBeGCD = true;
    scenesToDelete.push_back(old);
    currentScene = scene;
    tween::setProp(*scene, prop, start);
    fw::Lib::current()->addChild(scene);
    double incomingEnd = prop == tween::Prop::Alpha ? 1.0 : 0.0;
    auto oldTween = tween::Actuate::tween(old, duration, {{prop, oldEnd}});
    auto newTween = tween::Actuate::tween(scene, duration, {{prop, incomingEnd}});
    ScenePtr keep = completionOnOld ? old : scene;
    (completionOnOld ? oldTween : newTween).onComplete([this, keep] {
        (void)keep;
        transitionCompleted();
    });
}

// The duration is ignored: every pop-up waits half a second, then grows in over
// popupDuration, so pop-ups look alike whoever presents them.
void SceneManager::presentModalScene(const ScenePtr& scene, double /*duration*/) {
    currentModalScene = scene;
    scene->alpha = 0;
    auto stage = fw::Lib::stage();
    const double w = scene->width();
    const double h = scene->height();
    const int tx = wholePixels(stage->stageWidth * 0.5 - w * 0.5);
    const int ty = wholePixels(stage->stageHeight * 0.5 - h * 0.5);
    fw::Lib::current()->addChild(scene);
    scene->x = wholePixels(tx + w * 0.5);
    scene->y = wholePixels(ty + h * 0.5);
    scene->scaleX = 0;
    scene->scaleY = 0;
    scene->alpha = 0;
    using tween::Prop;
    tween::Actuate::tween(scene, GameConfig::popupDuration,
                          {{Prop::ScaleX, 1.0}, {Prop::ScaleY, 1.0}, {Prop::Alpha, 1.0}, {Prop::X, tx}, {Prop::Y, ty}})
        .ease(tween::Elastic::easeOut(0.1, 0.4))
        .delay(0.5);
}

void SceneManager::dismissModal(double duration, const std::string& result) {
    ScenePtr modal = currentModalScene;
    if (!modal) return;  // nothing shown: nothing to close
    // Input off at once, so a second press on the closing pop-up reaches nothing.
    modal->mouseChildren = false;
    modal->mouseEnabled = false;
    tween::Actuate::tween(modal, duration, {{tween::Prop::Alpha, 0.0}}).onComplete([this, modal, result] {
        (void)modal;
        removeModalSceneAndInformParentScene(result);
    });
}

void SceneManager::removeModalSceneAndInformParentScene(const std::string& result) {
    logLine(160, "removing 1 " + textOf(currentModalScene));
    if (currentScene) currentScene->modalWasDismissed(currentModalScene, result);
    logLine(162, "removing 2 " + textOf(currentModalScene));
    if (!currentModalScene) return;
    ScenePtr modal = currentModalScene;  // alive until it is off the display
    logLine(165, "removing 3 " + textOf(modal));
    modal->dispose();
    logLine(167, "removing 4 " + textOf(modal));
    fw::Lib::current()->removeChild(modal);
    logLine(169, "removing 5" + textOf(modal));  // no space after the 5: the line has always read so
    currentModalScene = nullptr;
}

// Logs on every call, so the log shows each input event the play scene weighed against a pop-up.
bool SceneManager::isDisplayingModalDialog() {
    logLine(174, textOf(currentModalScene));
    return currentModalScene != nullptr;
}

void SceneManager::transitionCompleted() {
    if (currentScene) currentScene->finishedTransitioning();
    removeOldScenesDelayed();
}

// No delay despite the name: the outgoing scenes are disposed inside the completion that
// ends the transition, so none of them sees another frame.
void SceneManager::removeOldScenesDelayed() { removeOldScenes(); }

void SceneManager::removeOldScenes() {
    // Every queued scene present when the pass begins is handled in this pass.
    const auto pass = scenesToDelete;
    for (const auto& scene : pass) {
        if (!scene || !scene->shouldBeGCD) continue;
        scene->dispose();
        fw::Lib::current()->removeChild(scene);
        auto it = std::find(scenesToDelete.begin(), scenesToDelete.end(), scene);
        if (it != scenesToDelete.end()) scenesToDelete.erase(it);
    }
    // Five full collections after every pass, an empty one too: a replaced scene's memory
    // comes back now, not on the collector's schedule.
    for (int i = 0; i < 5; ++i) {
        fw::System::gc();
        ++collectionsRequested;
    }
}

}  // namespace game
