#include "game/ApplicationMain.h"

#include "game/Main.h"
#include "platform/display/Lib.h"

namespace game {

void ApplicationMain::main() {
    fw::Lib::create([] { Main::main(); }, 1024, 768, 60, 0xFFFFFF,
                    fw::WindowFlags::RESIZABLE | fw::WindowFlags::HARDWARE, "Plumix", "com.dorvix.plumix");
}

}  // namespace game
