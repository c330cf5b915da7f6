/*
 * Checks the headless backend. It refuses sound files the same way as the window's mixer, and it
 * records played sounds, service calls and frames for the fixture to inspect. SetUp boots the
 * fixture, points the asset root at its temporary folder and writes beep.wav there, so sound names
 * are relative to that folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/display/Lib.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/webos/WebOS.h"
#include "support/HeadlessFixture.h"
#include "support/WavWriter.h"

namespace {

class HeadlessBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.boot();
        fw::Lib::setAssetRoot(fx.tempDir());
        writeWav(fx.tempDir() + "/beep.wav");
    }
    HeadlessFixture fx;
};

TEST_F(HeadlessBackendTest, AMissingSoundFileRaisesCouldNotLoad) {
    try {
        // The error names the path as it was given, not its full path under the asset root.
        fw::Sound("sounds/none.wav", false);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not load:sounds/none.wav");
    }
}

// The window's mixer would refuse these files, so the headless backend refuses them too.
TEST_F(HeadlessBackendTest, ASoundFileThatDoesNotDecodeRaisesCouldNotLoad) {
    std::string wav = silentWav();
    const std::pair<const char*, std::string> cases[] = {
        {"noise.wav", "not even decoded"},
        {"cut.wav", wav.substr(0, 30)},  // the header ends before the format does
        {"empty.mp3", ""},
    };
    for (const auto& [name, bytes] : cases) {
        std::ofstream(fx.tempDir() + "/" + name, std::ios::binary) << bytes;
        // The file must be refused with the same message whether it is loaded as an effect or as
        // music.
        for (bool music : {false, true}) {
            try {
                fw::Sound(name, music);
                ADD_FAILURE() << name << " loaded";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), std::string("Could not load:") + name);
            }
        }
        // The log line gives the full path under the asset root, unlike the thrown message.
        EXPECT_TRUE(fx.logged(std::string("Could not decode ") + fx.tempDir() + "/" + name)) << name;
    }
}

TEST_F(HeadlessBackendTest, PlayedSoundsAndTheirTransformsAreRecorded) {
    fw::Sound effect("beep.wav", false);
    fw::Sound music("beep.wav", true);
    fw::SoundTransform quiet{0.5, -0.25};
    // The effect plays with 3 loops, volume 0.5 and pan -0.25. The music's transform is changed
    // after it starts, and its record shows the later volume of 0.2.
    auto first = effect.play(0, 3, &quiet);
    auto second = music.play(0, 999);
    second->setSoundTransform({0.2, 0});
    // Stopping marks the effect's record as stopped; the music is never stopped and stays
    // unmarked.
    first->stop();

    ASSERT_EQ(fx.sounds().size(), 2u);
    const auto& a = fx.sounds()[0];
    const auto& b = fx.sounds()[1];
    EXPECT_EQ(fx.soundIds(), (std::vector<std::string>{"beep.wav", "beep.wav"}));
    EXPECT_FALSE(a.music);
    EXPECT_EQ(a.loops, 3);
    EXPECT_DOUBLE_EQ(a.volume, 0.5);
    EXPECT_DOUBLE_EQ(a.pan, -0.25);
    EXPECT_TRUE(a.stopped);
    EXPECT_TRUE(b.music);
    EXPECT_EQ(b.loops, 999);
    EXPECT_DOUBLE_EQ(b.volume, 0.2);
    EXPECT_FALSE(b.stopped);
    // Channel ids grow in the order that sounds are played.
    EXPECT_LT(first->channelId(), second->channelId());
}

TEST_F(HeadlessBackendTest, ServiceCallsAreRecorded) {
    // The method and its parameter text are recorded exactly as passed.
    fw::WebOS::PDLServiceCall("palm://com.palm.applicationManager/open", R"({"target":"https://x.example/"})");
    ASSERT_EQ(fx.serviceCalls().size(), 1u);
    EXPECT_EQ(fx.serviceCalls()[0].method, "palm://com.palm.applicationManager/open");
    EXPECT_EQ(fx.serviceCalls()[0].parameters, R"({"target":"https://x.example/"})");
}

TEST_F(HeadlessBackendTest, NothingIsDrawnUntilDrawingIsSwitchedOn) {
    // beginFrame gives no canvas while drawing is off. Once drawing is on, the frame it opens is
    // closed with endFrame.
    EXPECT_EQ(fx.backend().beginFrame(), nullptr);
    fx.backend().setDrawing(true);
    EXPECT_NE(fx.backend().beginFrame(), nullptr);
    fx.backend().endFrame();
}

}  // namespace
