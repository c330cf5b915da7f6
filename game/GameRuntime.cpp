/*
 * Builds the game's runtime with its tween runner and game state, and finds that state again from
 * the current runtime.
 */
#include "game/GameRuntime.h"

#include <chrono>
#include <stdexcept>

#include "platform/backend/Backend.h"
#include "tween/StageTweens.h"

namespace game {

GameContext::GameContext()
    : clockSeconds([] {
          const auto now = std::chrono::system_clock::now().time_since_epoch();
          return static_cast<int64_t>(std::chrono::floor<std::chrono::seconds>(now).count());
      }) {}

GameContext& GameContext::current() {
    auto* found = fw::Runtime::current().attached<GameContext>();
    // A runtime built without GameContext attached fails here instead of returning null.
    if (!found) throw std::logic_error("the runtime has no game state");
    return *found;
}

GameRuntime::GameRuntime() : GameRuntime(nullptr) {}

GameRuntime::GameRuntime(std::unique_ptr<fw::Backend> backend) : fw::Runtime(std::move(backend)) {
    attach(std::make_unique<tween::StageTweens>());
    attach(std::make_unique<GameContext>());
}

}  // namespace game
