/*
 * Checks the sound manager singleton against the test backend's record of plays: overlapping
 * effects, looping music, background volume, and paths that give no sound. SetUp writes silent WAV
 * data under three sound names, the .mp3 one included, before booting, so those lookups succeed.
 * Each test then calls the manager and reads backend().sounds, where each play records its
 * channel, music flag, loop count, start, volume and pan, alongside the log lines.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/common/SoundManager.h"
#include "support/GameFixture.h"
#include "support/WavWriter.h"

namespace {

using game::SoundManager;

class SoundManagerTest : public GameFixture {
protected:
    void SetUp() override {
        // Written before boot() so the assets are there when the runtime starts.
        for (const char* id : {"sounds/music.mp3", "sounds/buttonPress2.wav", "sounds/lose.wav"})
            writeAsset(id, silentWav());
        boot();
    }
    SoundManager& sounds() { return SoundManager::getInstance(); }
};

TEST_F(SoundManagerTest, OneInstance) { EXPECT_EQ(&SoundManager::getInstance(), &SoundManager::getInstance()); }

// Each call builds its own sound and channel, so the two copies overlap; each is logged.
TEST_F(SoundManagerTest, SameEffectTwiceInOneFramePlaysTwoCopies) {
    sounds().playSound("sounds/buttonPress2.wav");
    sounds().playSound("sounds/buttonPress2.wav");
    EXPECT_EQ(soundIds(), (std::vector<std::string>{"sounds/buttonPress2.wav", "sounds/buttonPress2.wav"}));
    ASSERT_EQ(backend().sounds.size(), 2u);
    EXPECT_NE(backend().sounds[0].channel, backend().sounds[1].channel);
    for (const auto& s : backend().sounds) {
        EXPECT_FALSE(s.music);
        EXPECT_EQ(s.loops, 0);
        EXPECT_EQ(s.startMs, 0);
    }
    // The whole line, source prefix included, once per call.
    const std::string line = "SoundManager:62: SoundManager playSound:sounds/buttonPress2.wav";
    EXPECT_EQ(logLines(), (std::vector<std::string>{line, line}));
}

TEST_F(SoundManagerTest, MusicStreamsWithAThousandLoops) {
    sounds().playMusic("sounds/music.mp3");
    ASSERT_EQ(backend().sounds.size(), 1u);
    EXPECT_TRUE(backend().sounds[0].music);
    // Music is the only play asked for with loops; the empty log shows playMusic writes no line,
    // unlike playSound.
    EXPECT_EQ(backend().sounds[0].loops, 1000);
    ASSERT_NE(sounds().bgSoundChannel, nullptr);
    EXPECT_EQ(sounds().bgSoundChannel->channelId(), backend().sounds[0].channel);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SoundManagerTest, MusicVolumeDownAndBackLeavesPanAlone) {
    sounds().playMusic("sounds/music.mp3");
    // A pan is set first so each later volume change can be seen to keep it.
    sounds().bgSoundChannel->setSoundTransform({1.0, -0.25});
    for (double volume : {0.8, 1.0}) {
        sounds().setBackgroundMusicVolume(volume);
        EXPECT_EQ(backend().sounds[0].volume, volume);
        EXPECT_EQ(backend().sounds[0].pan, -0.25);
        EXPECT_EQ(sounds().bgSoundChannel->soundTransform().volume, volume);
    }
}

// The line comes before the lookup, so it is there even when the file cannot be loaded.
TEST_F(SoundManagerTest, UnreadableEffectRaisesAfterItsLogLine) {
    try {
        sounds().playSound("sounds/win.wav");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not load:sounds/win.wav");
    }
    // The line is logged even though the lookup threw and no sound was recorded.
    EXPECT_EQ(messagesFrom("SoundManager"), (std::vector<std::string>{"SoundManager playSound:sounds/win.wav"}));
    EXPECT_TRUE(backend().sounds.empty());
}

// Paths that name no sound play nothing and break nothing.
TEST_F(SoundManagerTest, NothingToPlayIsQuiet) {
    writePicture("images/wall.png", 2, 2);
    // Called with no music channel yet; the test expects no failure and no play.
    sounds().setBackgroundMusicVolume(0.5);  // before any music
    sounds().playSound("images/wall.png");
    sounds().playSound("sounds/none.wav");
    sounds().playMusic("fonts/BRITANIC.TTF");
    EXPECT_TRUE(backend().sounds.empty());
    EXPECT_EQ(sounds().bgSoundChannel, nullptr);
    // The two playSound calls log a line each; playMusic logs none, as the music test shows.
    EXPECT_EQ(messagesFrom("SoundManager").size(), 2u);
}

}  // namespace
