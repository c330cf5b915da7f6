/*
 * Plays sounds through SDL_mixer and hands out its own growing ids instead of mixer channel
 * numbers. An effect's id maps to its mixer channel in idOfMixerChannel_; the one music id sits in
 * musicId_. The mixer's finish callbacks run on its audio thread, reach this object through
 * `current`, and move the id to finished_ under mutex_ before waking the loop. finishedChannels
 * drains that list on the main thread. open must come before anything plays.
 */
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/system/Log.h"

namespace fw {
namespace {

// The mixer calls back on its audio thread with no user data: it reaches us through this.
SdlAudio* current = nullptr;

// The channel count doubles when all are busy: 32, 64, 128, then 256.
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

struct SdlSound : SoundData {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* stream = nullptr;
    ~SdlSound() override {
        if (chunk) Mix_FreeChunk(chunk);
        if (stream) Mix_FreeMusic(stream);
    }
};

bool readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

int mixerVolume(double volume) {
    // Clamped to 0..1 and scaled, so 0.5 gives lround(0.5 * 128) = 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

void setPanning(int channel, double pan) {
    // For pan 0.5 the left side gets lround(255 * 0.5) = 128 and the right gets 255, since 1.5 is
    // capped at 1. Pan 0 gives full volume on both sides.
    pan = std::clamp(pan, -1.0, 1.0);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan)));
    Mix_SetPanning(channel, left, right);
}

// A sound's end wakes the loop, which may be sleeping on a still screen: an event of our
// own, which the input code ignores.
void wakeTheLoop() {
    // Registered once per process. -1 means no event types were left, and then nothing is woken.
    static const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) return;
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

}  // namespace

void SdlAudio::close() {
    if (!open_) return;
    open_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The maps are emptied first, so the finish callbacks the halts below may set off find no
        // ids and report nothing.
        idOfMixerChannel_.clear();
        musicId_ = -1;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    current = nullptr;
    effects_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
}

void SdlAudio::open() {
    if (open_) return;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // On failure open_ stays false: sounds still load but every play returns -1.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::write(__FILE__, __LINE__, std::string("No sound: ") + Mix_GetError());
        return;
    }
    open_ = true;
    current = this;
    Mix_AllocateChannels(kInitialChannels);
    Mix_ChannelFinished(&SdlAudio::onChannelFinished);
    Mix_HookMusicFinished(&SdlAudio::onMusicFinished);
}

std::shared_ptr<SoundData> SdlAudio::loadSound(const std::string& path, bool music) {
    // Separate caches per kind, so one path can be both an effect and music.
    auto& cache = music ? music_ : effects_;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!readable(path)) return nullptr;
    auto sound = std::make_shared<SdlSound>();
    sound->path = path;
    sound->music = music;
    // With the device closed, the sound is cached with neither chunk nor stream. It stays that way
    // from the cache, and plays of it return -1.
    if (open_) {
        if (music)
            sound->stream = Mix_LoadMUS(path.c_str());
        else
            sound->chunk = Mix_LoadWAV(path.c_str());
        // A decoding failure is not cached, so every later load retries and logs again.
        if (!sound->stream && !sound->chunk) {
            Log::write(__FILE__, __LINE__, "Could not decode " + path + ": " + Mix_GetError());
            return nullptr;
        }
    }
    cache[path] = sound;
    return sound;
}

bool SdlAudio::decodes(const std::string& path, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    unsigned char head[12] = {};
    size_t got = SDL_RWread(rw, head, 1, sizeof head);
    // A WAV file has "RIFF" in bytes 0 to 3 and "WAVE" in bytes 8 to 11.
    if (got == sizeof head && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        SDL_AudioSpec spec;
        Uint8* samples = nullptr;
        Uint32 length = 0;
        // With freesrc set to 1, SDL closes rw here whether loading succeeds or fails.
        if (!SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) {
            error = SDL_GetError();
            return false;
        }
        SDL_FreeWAV(samples);
        return true;
    }
    // The non-WAV paths close the file here. They only inspect the 12 bytes already read.
    SDL_RWclose(rw);
    auto starts = [&](const char* magic) {
        size_t n = std::strlen(magic);
        return got >= n && std::memcmp(head, magic, n) == 0;
    };
    // The first byte is all ones and the top three bits of the second are set.
    bool mp3Frame = got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    // Accepted on the header alone, so damage after the first bytes passes.
    if (starts("OggS") || starts("fLaC") || starts("ID3") || mp3Frame) return true;
    error = "Unrecognized audio format";
    return false;
}

int SdlAudio::playSound(const std::shared_ptr<SoundData>& sound, double startMs, int loops, double volume,
                        double pan) {
    if (!open_ || !sound) return -1;
    return sound->music ? playMusic(*sound, startMs, loops, volume) : playEffect(*sound, loops, volume, pan);
}

int SdlAudio::freeMixerChannel() {
    // Returns the first idle channel. If none is idle it doubles the count: with 32 busy it
    // allocates 64 and returns 32, the first new one. With 256 busy it gives -1.
    int count = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < count; ++ch)
        if (!Mix_Playing(ch)) return ch;
    if (count >= kMaxChannels) return -1;
    Mix_AllocateChannels(count * 2);
    return count;
}

int SdlAudio::playEffect(SoundData& sound, int loops, double volume, double pan) {
    // A sound that is not an SdlSound, or was loaded with no device, cannot play.
    auto* data = dynamic_cast<SdlSound*>(&sound);
    if (!data || !data->chunk) return -1;
    int ch = freeMixerChannel();
    if (ch < 0) return -1;
    Mix_Volume(ch, mixerVolume(volume));
    if (pan != 0) setPanning(ch, pan);
    int id;
    {
        // Known before the sound starts, so even a sound that ends at once is reported.
        std::lock_guard<std::mutex> lock(mutex_);
        id = nextId_++;
        idOfMixerChannel_[ch] = id;
    }
    // A negative loops value means forever; otherwise it is the number of extra plays. On failure
    // the id is dropped from the map, but its number stays used.
    if (Mix_PlayChannel(ch, data->chunk, loops < 0 ? -1 : loops) < 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        idOfMixerChannel_.erase(ch);
        return -1;
    }
    return id;
}

int SdlAudio::playMusic(SoundData& sound, double startMs, int loops, double volume) {
    auto* data = dynamic_cast<SdlSound*>(&sound);
    if (!data || !data->stream) return -1;
    int id;
    {
        // The music it replaces ends without a report.
        std::lock_guard<std::mutex> lock(mutex_);
        // Clearing the id before the new music halts the old one lets onMusicFinished see -1 and
        // report nothing.
        musicId_ = -1;
        id = nextId_++;
    }
    // The mixer counts plays, we count repeats after the first.
    int plays = (loops < 0 || loops >= INT_MAX - 1) ? -1 : loops + 1;
    Mix_VolumeMusic(mixerVolume(volume));
    if (Mix_PlayMusic(data->stream, plays) != 0) return -1;
    // The position is set once playing has started, converted from milliseconds to seconds.
    if (startMs > 0) Mix_SetMusicPosition(startMs / 1000.0);
    std::lock_guard<std::mutex> lock(mutex_);
    // The id is stored only after a successful start. On failure musicId_ stays -1.
    musicId_ = id;
    return id;
}

int SdlAudio::mixerChannelOf(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Music is checked first. An id that finished, was stopped or was replaced is in neither place
    // and gives -2.
    if (id == musicId_) return MIX_CHANNEL_POST;
    for (auto& [ch, channelId] : idOfMixerChannel_)
        if (channelId == id) return ch;
    return -2;
}

void SdlAudio::setChannelTransform(int channel, double volume, double pan) {
    if (!open_) return;
    int ch = mixerChannelOf(channel);
    if (ch == MIX_CHANNEL_POST) {
        // Only volume reaches the music; pan is not applied to it.
        Mix_VolumeMusic(mixerVolume(volume));
    } else if (ch >= 0) {
        Mix_Volume(ch, mixerVolume(volume));
        setPanning(ch, pan);
    }
}

void SdlAudio::stopChannel(int channel) {
    if (!open_) return;
    int ch = mixerChannelOf(channel);
    if (ch == -2) return;
    {
        // A stopped channel is not reported as finished.
        std::lock_guard<std::mutex> lock(mutex_);
        if (ch == MIX_CHANNEL_POST)
            musicId_ = -1;
        else
            idOfMixerChannel_.erase(ch);
    }
    if (ch == MIX_CHANNEL_POST)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(ch);
}

std::vector<int> SdlAudio::finishedChannels() {
    // Under the lock, because the audio thread appends to finished_.
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> out;
    out.swap(finished_);
    return out;
}

void SdlAudio::onChannelFinished(int mixerChannel) {
    // Runs on the audio thread. Ids missing from the map (stopped, or after close) are dropped
    // without waking the loop.
    if (!current) return;
    std::lock_guard<std::mutex> lock(current->mutex_);
    auto it = current->idOfMixerChannel_.find(mixerChannel);
    if (it == current->idOfMixerChannel_.end()) return;
    current->finished_.push_back(it->second);
    current->idOfMixerChannel_.erase(it);
    wakeTheLoop();
}

void SdlAudio::onMusicFinished() {
    if (!current) return;
    std::lock_guard<std::mutex> lock(current->mutex_);
    // A negative id means the music was stopped or replaced, and then nothing is reported.
    if (current->musicId_ < 0) return;
    current->finished_.push_back(current->musicId_);
    current->musicId_ = -1;
    wakeTheLoop();
}

}  // namespace fw
