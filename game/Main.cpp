#include "game/Main.h"

#include "platform/display/Lib.h"

namespace game {

// Until the game's screens exist the window shows a plain test scene.
void Main::main() {
    auto s = std::make_shared<fw::Sprite>();
    s->graphics.beginFill(0x1F3984);
    s->graphics.drawRect(0, 0, 1024, 768);
    s->graphics.endFill();
    fw::Lib::current()->addChild(s);
}

}  // namespace game
