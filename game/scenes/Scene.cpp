/*
 * Gives the base scene's four button-result names their single definitions for the whole program.
 */
#include "game/scenes/Scene.h"

namespace game {

const std::string Scene::BUTTON_CLICK_OK = "OK_BUTTON_CLICK";
const std::string Scene::BUTTON_CLICK_CANCEL = "CANCEL_BUTTON_CLICK";
const std::string Scene::BUTTON_CLICK_RETRY = "RETRY_BUTTON_CLICK";
const std::string Scene::BUTTON_CLICK_HOME = "HOME_BUTTON_CLICK";

}  // namespace game
