// assetgen OUTPUT_DIR [--sheet CONTACT_SHEET.png]
// Regenerates every picture, sound, font copy and the level file under OUTPUT_DIR.
#include <cstdio>
#include <cstring>
#include <exception>

#include "Output.h"

// Returns 2 for a missing output directory, 1 when any step throws, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [--sheet FILE.png]\n", argv[0]);
        return 2;
    }
    std::filesystem::path root = argv[1], sheet;
    for (int i = 2; i < argc; ++i)
        if (!std::strcmp(argv[i], "--sheet") && i + 1 < argc) sheet = argv[++i];
    try {
        Output out(root);
        copyFonts(root);
        writeLevels(root);
        drawGamePictures(out);
        drawMenuPictures(out);
        drawPopupPictures(out);
        drawPromoPictures(out);
        writeSounds(root);
        writeMusic(root);
        // Runs after every draw call, because Output collects the pictures while they are written.
        if (!sheet.empty()) out.writeContactSheet(sheet);
        shutdownFonts();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
