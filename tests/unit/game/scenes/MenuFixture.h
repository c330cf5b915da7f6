#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/common/SceneManager.h"
#include "game/scenes/Scene.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Lib.h"
#include "support/GameFixture.h"
#include "tween/Actuate.h"

// A plain full-stage scene that notes every pop-up result it is told.
class ResultSink : public game::Scene {
public:
    ResultSink() {
        graphics.beginFill(0x203040);
        graphics.drawRect(0, 0, 1024, 768);
        graphics.endFill();
    }
    void modalWasDismissed(const game::ScenePtr& scene, const std::string& result) override {
        results.emplace_back(scene ? scene->className() : "null", result);
    }
    std::vector<std::pair<std::string, std::string>> results;
};

// Boots the framework with a sink scene below, for screens and pop-ups built on their own.
class MenuFixture : public GameFixture {
protected:
    void start() {
        sink = std::make_shared<ResultSink>();
        bootWith([this] { manager().runWithScene(sink); });
    }
    static game::SceneManager& manager() { return game::SceneManager::getInstance(); }

    // Presents the pop-up and lets its 0.5 s wait and 1.0 s growth pass.
    void presentAndSettle(const game::ScenePtr& popup) {
        manager().presentModalScene(popup, 2.0);
        advance(1600);
    }

    // Size of a shipped picture, read from the file itself.
    static std::pair<int, int> pictureSize(const std::string& id) {
        auto data = fw::BitmapData::load(id);
        return {data->width(), data->height()};
    }

    // Presses the middle of an object as it stands on the stage now.
    void pressMiddle(const fw::DisplayObject& object) {
        fw::Rectangle r = object.getBounds(nullptr);
        press(r.x + r.width / 2, r.y + r.height / 2);
    }

    static int indexOf(const fw::DisplayObjectContainer& parent, const fw::DisplayObjectPtr& child) {
        return parent.getChildIndex(child);
    }

    // Sound identifiers played from position `from` on.
    std::vector<std::string> soundsSince(size_t from) const {
        auto ids = soundIds();
        return {ids.begin() + static_cast<long>(std::min(from, ids.size())), ids.end()};
    }
    long countOf(const std::vector<std::string>& ids, const std::string& id) const {
        return std::count(ids.begin(), ids.end(), id);
    }

    std::shared_ptr<ResultSink> sink;
};
