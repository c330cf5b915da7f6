#include "game/Main.h"

#include <memory>

#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "game/scenes/Splash.h"

namespace game {

// Music first, then the progress store, so every screen can read progress from its start.
void Main::main() {
    SoundManager::getInstance().playMusic("sounds/music.mp3");
    Utils::initializeGame();
    auto splash = std::make_shared<Splash>();
    SceneManager::getInstance().runWithScene(splash);
}

}  // namespace game
