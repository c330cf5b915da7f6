#include "game/ApplicationMain.h"

#include "game/Main.h"
#include "game/extras/PictureWarmer.h"
#include "platform/display/Lib.h"

namespace game {

void ApplicationMain::main() {
    // The splash's picture decodes while the window opens, so the first frame has no
    // decode in front of it.
    PictureWarmer splashPicture({"images/splash.png"});
    splashPicture.start();
    fw::Lib::create(
        [&splashPicture] {
            splashPicture.finish();
            Main::main();
        },
        1024, 768, 60, 0xFFFFFF, fw::WindowFlags::RESIZABLE | fw::WindowFlags::HARDWARE, "Plumix",
        "com.dorvix.plumix");
}

}  // namespace game
