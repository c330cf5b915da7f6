#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/HeadlessFixture.h"

// A headless framework on a runtime of the case's own: the scene and sound managers,
// running tweens, the picture cache, the shared random generator and the asset table
// start new with each case and go with it.
class GameFixture : public ::testing::Test, public HeadlessFixture {
protected:
    GameFixture();
    ~GameFixture() override;

    // Boots the window with a first scene of the test's own making.
    void bootWith(std::function<void()> onReady);
    // Boots the real game (Main::main as the ready callback).
    void bootGame();

    // Points the asset root at a folder of this case's own (empty at first) and writes a
    // plain picture there under the asset identifier `id`.
    void writePicture(const std::string& id, int width, int height, uint32_t argb = 0xFF3366CC);
    // The same for a file of any kind.
    void writeAsset(const std::string& id, const std::string& bytes);
    std::string ownAssetRoot() const { return tempDir() + "/assets"; }

    // Log lines whose source is `source` ("Source:line: message"), messages only.
    std::vector<std::string> messagesFrom(const std::string& source) const;

private:
    void useOwnAssets();
};
