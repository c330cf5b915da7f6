#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"

namespace fw {

// Sounds through SDL_mixer: effects are decoded once per file and play on a free
// channel each (so they overlap); music streams on the mixer's music channel. Without
// an audio device everything still loads and nothing plays.
class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio() { close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device; on failure logs one line and stays silent. SDL's audio
    // subsystem must be initialised (or have failed) before.
    void open();
    bool isOpen() const { return open_; }
    // Stops everything and closes the device (before SDL's audio goes down).
    void close();

    std::shared_ptr<SoundData> loadSound(const std::string& path, bool music);
    // Whether the file holds a sound the mixer plays, asked with no audio device (which the
    // mixer's own loaders need): a WAV file is decoded by SDL's WAV reader, as the mixer
    // itself reads WAV files; other formats are known by their first bytes.
    static bool decodes(const std::string& path, std::string& error);
    int playSound(const std::shared_ptr<SoundData>& sound, double startMs, int loops, double volume, double pan);
    void setChannelTransform(int channel, double volume, double pan);
    void stopChannel(int channel);
    std::vector<int> finishedChannels();

private:
    int playEffect(SoundData& sound, int loops, double volume, double pan);
    int playMusic(SoundData& sound, double startMs, int loops, double volume);
    int freeMixerChannel();
    int mixerChannelOf(int id);
    static void onChannelFinished(int mixerChannel);
    static void onMusicFinished();

    bool open_ = false;
    int nextId_ = 1;
    std::map<std::string, std::shared_ptr<SoundData>> effects_;
    std::map<std::string, std::shared_ptr<SoundData>> music_;

    // Shared with the mixer's audio thread.
    std::mutex mutex_;
    std::map<int, int> idOfMixerChannel_;
    int musicId_ = -1;
    std::vector<int> finished_;
};

}  // namespace fw
