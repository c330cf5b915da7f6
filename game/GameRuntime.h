#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Random.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Runtime.h"

namespace game {

// The game's own state, hung on the runtime: what SceneManager::getInstance(),
// SoundManager::getInstance(), the Utils statics (picture cache, shared generator, clock)
// and Assets work on. Members are made in the order listed and go in reverse: the scene
// manager first, the clock last.
class GameContext : public fw::Runtime::Attachment {
public:
    // The current runtime's (std::logic_error when it has none).
    static GameContext& current();

    // Whole seconds since 1970-01-01 UTC, for the random level's seed.
    std::function<int64_t()> clockSeconds;
    // Seed 0 until the first setRandomSeed, so every draw before it is 0.
    Random random{0};
    // The table of shipped files, filled on first use.
    bool assetsInitialized = false;
    std::map<std::string, std::string> assetNames;
    std::map<std::string, std::string> assetTypes;
    // Decoded pictures by asset path.
    std::map<std::string, std::shared_ptr<fw::BitmapData>> pictureCache;
    // Made on first use.
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<SceneManager> sceneManager;

    GameContext();
};

// The whole program's runtime: the platform's, then the application's tween runner, then
// the game's state. The program makes one with the backend it chooses; a test fixture
// makes its own; destroying it tears all of it down in the reverse order.
class GameRuntime : public fw::Runtime {
public:
    GameRuntime();
    explicit GameRuntime(std::unique_ptr<fw::Backend> backend);
};

}  // namespace game
