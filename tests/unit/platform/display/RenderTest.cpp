#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Lib.h"
#include "platform/text/TextField.h"
#include "support/DisplayHelpers.h"
#include "support/HeadlessFixture.h"
#include "support/PngWriter.h"

namespace {

const char* kFont = "fonts/CreteRound-Regular.ttf";

uint32_t at(const fw::Image& img, int x, int y) {
    return img.argb[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)];
}

// Each colour channel within `tolerance` of the expected 0xRRGGBB.
::testing::AssertionResult rgbNear(uint32_t argb, uint32_t rgb, int tolerance = 3) {
    for (int shift : {16, 8, 0}) {
        int got = static_cast<int>((argb >> shift) & 0xFF), want = static_cast<int>((rgb >> shift) & 0xFF);
        if (std::abs(got - want) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "pixel 0x" << argb << " is not near 0x" << rgb;
    }
    return ::testing::AssertionSuccess();
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { fx.boot(); }

    // Writes a square picture of one colour and loads it the way the game loads pictures.
    std::shared_ptr<fw::BitmapData> squarePicture(int side, uint32_t argb) {
        std::string path = fx.tempDir() + "/square.png";
        EXPECT_TRUE(writePng(path, side, side, std::vector<uint32_t>(static_cast<size_t>(side * side), argb)));
        auto image = fx.backend().loadImage(path);
        EXPECT_TRUE(image);
        return std::make_shared<fw::BitmapData>(image);
    }

    // Draws the stage to a PNG and reads that file back.
    std::shared_ptr<fw::Image> shoot(const std::string& name) {
        std::string path = fx.screenshot(name);
        EXPECT_FALSE(path.empty());
        auto image = fx.backend().loadImage(path);
        EXPECT_TRUE(image);
        EXPECT_EQ(image ? image->width : 0, 1024);
        return image;
    }

    HeadlessFixture fx;
};

TEST_F(RenderTest, ABitmapTurnsScalesAndBlendsAsATexturedQuadBesideAFilledRectangle) {
    auto root = fw::Lib::current();
    root->addChild(filledSprite("rect", 600, 100, 200, 100, 0x00AA00));
    // Alpha multiplies down the tree: 0.5 of a half-transparent fill covers a quarter.
    auto faint = root->addChild(filledSprite("faint", 600, 300, 100, 100, 0x0000FF, 0.5));
    faint->alpha = 0.5;
    auto bitmap = root->addChild(std::make_shared<fw::Bitmap>(squarePicture(40, 0xFF0000FF)));
    bitmap->x = 300;
    bitmap->y = 200;
    bitmap->rotation = 30;
    bitmap->scaleX = bitmap->scaleY = 1.5;
    bitmap->alpha = 0.5;

    auto shot = shoot("bitmap.png");
    ASSERT_TRUE(shot);

    EXPECT_TRUE(rgbNear(at(*shot, 700, 150), 0x00AA00));
    EXPECT_TRUE(rgbNear(at(*shot, 650, 350), 0xBFBFFF));
    // The picture's centre (20, 20) lands at 300 + 1.5 (20 cos 30 - 20 sin 30), 200 + 1.5 (20 sin 30 + 20 cos 30):
    // half blue over white.
    EXPECT_TRUE(rgbNear(at(*shot, 311, 241), 0x8080FF));
    // Inside the turned picture's bounding box but outside the picture itself.
    EXPECT_TRUE(rgbNear(at(*shot, 272, 203), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(at(*shot, 100, 700), 0xFFFFFF, 0));
}

TEST_F(RenderTest, AMaskClipsToItsBoundsAndIsNotDrawnItself) {
    auto root = fw::Lib::current();
    auto content = root->addChild(filledSprite("content", 0, 0, 200, 200, 0xFF0000));
    auto mask = root->addChild(filledSprite("mask", 50, 50, 50, 50, 0x0000FF));
    mask->scaleX = 2;  // clips to the transformed bounds: x 50..150
    content->setMask(mask);

    auto shot = shoot("mask.png");
    ASSERT_TRUE(shot);

    EXPECT_TRUE(rgbNear(at(*shot, 75, 75), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(at(*shot, 140, 60), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(at(*shot, 25, 25), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(at(*shot, 160, 75), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(at(*shot, 75, 120), 0xFFFFFF, 0));
}

TEST_F(RenderTest, ALineOfTextIsDrawnInsideItsBox) {
    if (!std::filesystem::exists(std::string(PLUMIX_SOURCE_DIR "/assets/") + kFont))
        GTEST_SKIP() << kFont << " is not in the assets yet";
    auto text = fw::Lib::current()->addChild(std::make_shared<fw::TextField>());
    text->x = 100;
    text->y = 500;
    text->setWidth(400);
    text->setHeight(60);
    text->setText("Plumix 123");
    fw::TextFormat format;
    format.font = kFont;
    format.size = 32;
    format.color = 0x000000;
    text->setTextFormat(format);

    auto shot = shoot("text.png");
    ASSERT_TRUE(shot);

    int dark = 0, darkOutside = 0;
    for (int y = 480; y < 580; ++y)
        for (int x = 80; x < 520; ++x) {
            bool isDark = (at(*shot, x, y) & 0xFF) < 100;
            bool inBox = x >= 100 && x < 500 && y >= 500 && y < 560;
            (inBox ? dark : darkOutside) += isDark ? 1 : 0;
        }
    EXPECT_GT(dark, 100);
    EXPECT_EQ(darkOutside, 0);
}

// Big, mostly see-through pictures (frames, overlays) are drawn in parts; every inked
// pixel must still land where it belongs, also in the partial tiles at the far edges.
TEST_F(RenderTest, AMostlyClearPictureShowsEveryPixelAtRest) {
    const int w = 600, h = 400;  // not whole tiles either way
    auto image = std::make_shared<fw::Image>();
    image->width = w;
    image->height = h;
    image->argb.assign(static_cast<size_t>(w * h), 0);
    auto put = [&](int x, int y, uint32_t argb) { image->argb[static_cast<size_t>(y * w + x)] = argb; };
    for (int x = 0; x < w; ++x)
        for (int y : {0, 1, 2, h - 3, h - 2, h - 1}) put(x, y, 0xFF203040);
    for (int y = 0; y < h; ++y)
        for (int x : {0, 1, w - 2, w - 1}) put(x, y, 0xFF405060);
    put(w - 3, 200, 0xFFFF0000);
    put(300, h - 4, 0xFF00FF00);
    put(100, 100, 0xFF0000FF);
    put(450, 250, 0xFF000000);
    auto bitmap = fw::Lib::current()->addChild(std::make_shared<fw::Bitmap>(std::make_shared<fw::BitmapData>(image)));
    bitmap->x = 50;
    bitmap->y = 60;

    ASSERT_FALSE(fx.screenshot("parts.png").empty());

    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t src = image->argb[static_cast<size_t>(y * w + x)];
            uint32_t want = (src >> 24) ? src & 0xFFFFFF : 0xFFFFFF;
            if ((fx.pixel(50 + x, 60 + y) & 0xFFFFFF) != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " is 0x" << fx.pixel(50 + x, 60 + y);
        }
    EXPECT_EQ(wrong, 0);
}

// An image keeps its texture; the renderer that made it may go first, and a new one
// (perhaps at the same address) must make its own.
TEST(RenderTextureTest, AnImageOutlivesTheCanvasThatDrewIt) {
    std::shared_ptr<fw::BitmapData> picture;
    for (int round = 0; round < 2; ++round) {
        HeadlessFixture fx;
        fx.boot();
        if (!picture) {
            auto image = std::make_shared<fw::Image>();
            image->width = image->height = 8;
            image->argb.assign(64, 0xFFFF0000);
            picture = std::make_shared<fw::BitmapData>(image);
        }
        auto bitmap = fw::Lib::current()->addChild(std::make_shared<fw::Bitmap>(picture));
        bitmap->x = 10 + round * 20;
        ASSERT_FALSE(fx.screenshot("round.png").empty());
        EXPECT_TRUE(rgbNear(fx.pixel(14 + round * 20, 4), 0xFF0000, 0)) << "round " << round;
    }
    picture.reset();  // its texture's renderer is long gone
}

}  // namespace
