/*
 * Checks SdlMedia's pictures and text. loadImage returns ARGB pixels with straight alpha exactly
 * as stored, or nothing for a missing or broken file. renderText fills every inked pixel with the
 * text colour and puts coverage in the alpha. A font that cannot be opened gives nothing and is
 * logged only once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlMedia.h"
#include "platform/system/Log.h"
#include "support/HeadlessFixture.h"
#include "support/PngWriter.h"

namespace {

// The path is built at compile time from PLUMIX_SOURCE_DIR, and the text test skips itself when
// the font is absent.
const std::string kFont = PLUMIX_SOURCE_DIR "/assets/fonts/CreteRound-Regular.ttf";

class SdlMediaTest : public ::testing::Test {
protected:
    HeadlessFixture fx;  // for the temporary folder and the captured log
    fw::SdlMedia media;
};

TEST_F(SdlMediaTest, PicturesKeepStraightAlpha) {
    // Premultiplying would turn the half-transparent red into 0x80800000.
    const std::vector<uint32_t> pixels = {0x80FF0000, 0x00000000, 0xFF00FF00, 0x40123456};
    std::string path = fx.tempDir() + "/p.png";
    // The four pixels must come back bit for bit and in the same order, including the fully
    // transparent one.
    ASSERT_TRUE(writePng(path, 2, 2, pixels));

    auto image = media.loadImage(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->argb, pixels);
}

TEST_F(SdlMediaTest, AMissingOrBrokenPictureGivesNothing) {
    std::string broken = fx.tempDir() + "/broken.png";
    std::ofstream(broken) << "\x89PNG but not really";
    EXPECT_FALSE(media.loadImage(fx.tempDir() + "/missing.png"));
    EXPECT_FALSE(media.loadImage(broken));
}

TEST_F(SdlMediaTest, TextIsItsColourWithCoverageInTheAlpha) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no font in the assets yet";
    auto image = media.renderText(kFont, 24, 0x3366CC, "Plumix");
    ASSERT_TRUE(image);
    ASSERT_GT(image->width, 0);
    int inked = 0;
    for (uint32_t p : image->argb) {
        // Fully transparent pixels are background. Every other pixel must carry exactly the colour
        // 0x3366CC, and there must be more than 50 of them.
        if ((p >> 24) == 0) continue;
        ++inked;
        ASSERT_EQ(p & 0xFFFFFF, 0x3366CCu);
    }
    EXPECT_GT(inked, 50);

    // An empty string still gives an image: zero pixels wide but with some height.
    auto empty = media.renderText(kFont, 24, 0, "");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->width, 0);
    EXPECT_GT(empty->height, 0);
}

TEST_F(SdlMediaTest, AMissingFontGivesNothingAndIsLoggedOnce) {
    std::string missing = fx.tempDir() + "/none.ttf";
    EXPECT_FALSE(media.renderText(missing, 12, 0, "a"));
    // The second call with the same missing path must not add another log line.
    EXPECT_FALSE(media.renderText(missing, 12, 0, "b"));
    int lines = 0;
    for (auto& l : fx.logLines()) lines += l.find("none.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
