/*
 * Implements GameFixture's start-up and asset helpers on top of HeadlessFixture. bootGame hands
 * Main::main to boot as the ready callback. Each write helper first points the asset root at this
 * case's own assets folder, then creates the file and any folders under it, so a test can write
 * several files in any order. messagesFrom filters the captured log by source.
 */
#include "support/GameFixture.h"

#include <filesystem>
#include <fstream>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "platform/display/Lib.h"
#include "support/PngWriter.h"
#include "tween/Actuate.h"

GameFixture::GameFixture() = default;
GameFixture::~GameFixture() = default;

void GameFixture::bootWith(std::function<void()> onReady) { boot(std::move(onReady)); }

void GameFixture::bootGame() {
    boot([] { game::Main::main(); });
}

void GameFixture::useOwnAssets() {
    // The folder is made before the root points at it; repeated calls keep the same root.
    std::filesystem::create_directories(ownAssetRoot());
    fw::Lib::setAssetRoot(ownAssetRoot());
}

void GameFixture::writePicture(const std::string& id, int width, int height, uint32_t argb) {
    useOwnAssets();
    auto path = std::filesystem::path(ownAssetRoot()) / id;
    std::filesystem::create_directories(path.parent_path());
    // Width and height are multiplied as size_t, and every pixel gets the same colour.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), argb);
    // A failed write throws, naming the path, instead of leaving the test to load a missing
    // picture.
    if (!writePng(path.string(), width, height, pixels)) throw std::runtime_error("cannot write " + path.string());
}

void GameFixture::writeAsset(const std::string& id, const std::string& bytes) {
    useOwnAssets();
    auto path = std::filesystem::path(ownAssetRoot()) / id;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> GameFixture::messagesFrom(const std::string& source) const {
    std::vector<std::string> out;
    const std::string prefix = source + ":";
    for (const auto& line : logLines()) {
        // Keeps only lines that start with "source:". For source "Game" and the line "Game:42: no
        // sound", ": " is found at index 7, leaving "no sound". A line with no later ": " is
        // skipped.
        if (line.rfind(prefix, 0) != 0) continue;
        auto sep = line.find(": ", prefix.size());
        if (sep != std::string::npos) out.push_back(line.substr(sep + 2));
    }
    return out;
}
