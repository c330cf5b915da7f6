#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/scenes/Scene.h"
#include "platform/system/Log.h"

// A scene that writes every hook call into the log (source "Scene"), so a test reads the
// hooks and the scene manager's own lines in one sequence.
class RecordingScene : public game::Scene {
public:
    explicit RecordingScene(const std::string& label, double w = 0, double h = 0) {
        name = label;
        if (w <= 0 || h <= 0) return;
        graphics.beginFill(0x808080);
        graphics.drawRect(0, 0, w, h);
        graphics.endFill();
    }

    void dispose() override { note("dispose"); }
    void modalWasDismissed(const game::ScenePtr& scene, const std::string& result) override {
        note("modalWasDismissed(" + (scene ? scene->name : std::string("null")) + ",\"" + result + "\")");
        if (onDismissed) onDismissed();
    }
    void finishedTransitioning() override { note("finishedTransitioning"); }

    std::function<void()> onDismissed;

    static std::shared_ptr<RecordingScene> make(const std::string& label, double w = 0, double h = 0) {
        return std::make_shared<RecordingScene>(label, w, h);
    }

private:
    void note(const std::string& what) { fw::Log::write("Scene", 0, name + "." + what); }
};
