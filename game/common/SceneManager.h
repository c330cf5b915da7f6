#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/Scene.h"
#include "tween/Prop.h"

namespace game {

// Decides what is on screen: the current scene, at most one pop-up above it, and the
// outgoing scenes that wait for removal.
class SceneManager {
public:
    // The current runtime's (GameContext), made on first use.
    static SceneManager& getInstance();

    virtual ~SceneManager() = default;

    virtual void runWithScene(const ScenePtr& scene);
    virtual void pushScene(const ScenePtr& scene);
    virtual void popScene();
    virtual void transitionToSceneSlideLeft(const ScenePtr& scene, double duration);
    virtual void transitionToSceneSlideRight(const ScenePtr& scene, double duration);
    virtual void transitionToSceneSlideDown(const ScenePtr& scene, double duration);
    virtual void transitionToSceneSlideUp(const ScenePtr& scene, double duration);
    virtual void transitionToSceneFade(const ScenePtr& scene, double duration);
    virtual void presentModalScene(const ScenePtr& scene, double duration);
    virtual void dismissModal(double duration, const std::string& result = "");
    virtual void removeModalSceneAndInformParentScene(const std::string& result = "");
    virtual bool isDisplayingModalDialog();
    virtual void transitionCompleted();
    virtual void removeOldScenesDelayed();
    virtual void removeOldScenes();

    ScenePtr currentScene;
    std::vector<ScenePtr> scenesToDelete;
    ScenePtr currentModalScene;

    // How many full memory reclamations were requested (five per removal pass).
    long collectionsRequested = 0;

private:
    // Queues the old scene, puts `scene` on top at `start` and moves both on `prop`.
    void transition(const ScenePtr& scene, double duration, tween::Prop prop, double start, double oldEnd,
                    bool completionOnOld);
};

}  // namespace game
