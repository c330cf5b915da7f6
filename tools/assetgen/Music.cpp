// The background music: a calm 40 second loop in F major (pad, bass, plucked
// melody, light percussion), rendered as a true loop and encoded with LAME.
#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <tuple>

#include "Output.h"
#include "Synth.h"

namespace {

constexpr double kBeat = 60.0 / 96.0;
constexpr int kBars = 16;
constexpr double kBar = 4 * kBeat;
constexpr double kLength = kBars * kBar;  // exactly 40 s

struct Chord { int root; std::array<int, 3> tones; };  // pitch classes, 0 = C
// F Dm Bb C | F Am Bb C | Dm Bb F C | Gm Bb Csus4 C
const Chord kChords[kBars] = {
    {5, {5, 9, 0}}, {2, {2, 5, 9}}, {10, {10, 2, 5}}, {0, {0, 4, 7}},
    {5, {5, 9, 0}}, {9, {9, 0, 4}}, {10, {10, 2, 5}}, {0, {0, 4, 7}},
    {2, {2, 5, 9}}, {10, {10, 2, 5}}, {5, {5, 9, 0}}, {0, {0, 4, 7}},
    {7, {7, 10, 2}}, {10, {10, 2, 5}}, {0, {0, 5, 7}}, {0, {0, 4, 7}},
};

struct MelodyNote { int slot, midi, len; };  // slots are eighth notes
const std::vector<MelodyNote> kMelody[kBars] = {
    {{0, 69, 2}, {2, 72, 2}, {4, 77, 3}, {7, 76, 1}},
    {{0, 74, 3}, {3, 72, 1}, {4, 69, 4}},
    {{0, 70, 2}, {2, 74, 2}, {4, 77, 2}, {6, 74, 2}},
    {{0, 76, 3}, {3, 74, 1}, {4, 72, 2}, {6, 67, 2}},
    {{0, 69, 2}, {2, 72, 2}, {4, 77, 2}, {6, 79, 2}},
    {{0, 81, 3}, {3, 79, 1}, {4, 76, 4}},
    {{0, 77, 2}, {2, 74, 2}, {4, 70, 2}, {6, 74, 2}},
    {{0, 72, 6}, {6, 76, 2}},
    {{0, 77, 2}, {2, 76, 1}, {3, 74, 1}, {4, 69, 2}, {6, 74, 2}},
    {{0, 74, 3}, {3, 72, 1}, {4, 70, 2}, {6, 65, 2}},
    {{0, 69, 2}, {2, 72, 2}, {4, 77, 2}, {6, 81, 2}},
    {{0, 79, 4}, {4, 76, 2}, {6, 72, 2}},
    {{0, 74, 2}, {2, 70, 2}, {4, 67, 2}, {6, 70, 2}},
    {{0, 74, 2}, {2, 77, 2}, {4, 74, 2}, {6, 70, 2}},
    {{0, 72, 2}, {2, 77, 2}, {4, 79, 4}},
    {{0, 76, 4}, {4, 67, 2}, {6, 72, 2}},
};

int place(int pitchClass, int low) {  // lowest MIDI note of that class at or above `low`
    int n = low + ((pitchClass - low) % 12 + 12) % 12;
    return n;
}

// Schroeder-style reverb run over the loop twice so its tail wraps into the start.
std::vector<float> loopReverb(const std::vector<float>& in, int spread) {
    const int combs[4] = {1557 + spread, 1617 + spread, 1491 + spread, 1422 + spread};
    const int allpass[2] = {556 + spread, 441 + spread};
    size_t n = in.size();
    std::vector<float> out(n);
    std::vector<std::vector<float>> cb(4), ab(2);
    for (int i = 0; i < 4; ++i) cb[i].assign(combs[i], 0);
    for (int i = 0; i < 2; ++i) ab[i].assign(allpass[i], 0);
    size_t ci[4] = {0, 0, 0, 0}, ai[2] = {0, 0};
    float damp[4] = {0, 0, 0, 0};
    for (size_t k = 0; k < 2 * n; ++k) {
        float x = in[k % n] * 0.25f, y = 0;
        for (int i = 0; i < 4; ++i) {
            float o = cb[i][ci[i]];
            damp[i] = o * 0.7f + damp[i] * 0.3f;
            cb[i][ci[i]] = x + damp[i] * 0.84f;
            ci[i] = (ci[i] + 1) % cb[i].size();
            y += o;
        }
        for (int i = 0; i < 2; ++i) {
            float b = ab[i][ai[i]];
            float o = -y + b;
            ab[i][ai[i]] = y + b * 0.5f;
            ai[i] = (ai[i] + 1) % ab[i].size();
            y = o;
        }
        if (k >= n) out[k - n] = y;
    }
    return out;
}

}  // namespace

void writeMusic(const std::filesystem::path& root) {
    size_t frames = size_t(std::lround(kLength * kRate));
    std::vector<float> dryL(frames), dryR(frames), sendL(frames), sendR(frames);

    Voice pad;
    pad.partials = {1.0, 0.45, 0.25, 0.12, 0.06};
    pad.attack = 0.45;
    pad.decay = 1.5;
    pad.sustain = 0.7;
    pad.release = 0.9;
    Voice bass;
    bass.partials = {1.0, 0.35, 0.1};
    bass.attack = 0.006;
    bass.decay = 0.5;
    bass.sustain = 0.3;
    bass.release = 0.08;
    Voice keys;  // soft plucked kalimba-like lead
    keys.ratio = 1;
    keys.index = 1.1;
    keys.indexDecay = 0.06;
    keys.partials = {1.0, 0.2, 0.05};
    keys.attack = 0.003;
    keys.decay = 0.45;
    keys.release = 0.12;

    for (int bar = 0; bar < kBars; ++bar) {
        double t = bar * kBar;
        const Chord& c = kChords[bar];
        // Pad: two slightly detuned voices, one per side.
        for (int pc : c.tones) {
            double hz = midiHz(place(pc, 55));
            addNote(dryL, t, kBar, hz * 1.0023, 0.05, pad, true);
            addNote(dryR, t, kBar, hz / 1.0023, 0.05, pad, true);
            addNote(sendL, t, kBar, hz, 0.03, pad, true);
            addNote(sendR, t, kBar, hz, 0.03, pad, true);
        }
        // Bass: root on one, a pickup on the "and" of two, root again on three.
        double root = midiHz(place(c.root, 36));
        for (auto [at, len, mul] : {std::tuple{0.0, 1.4, 1.0}, {1.5, 0.45, 2.0}, {2.0, 1.8, 1.0}}) {
            addNote(dryL, t + at * kBeat, len * kBeat, root * mul, 0.2, bass, true);
            addNote(dryR, t + at * kBeat, len * kBeat, root * mul, 0.2, bass, true);
        }
        // Melody, panned a little to the right, with a lot of it sent to the reverb.
        for (auto& m : kMelody[bar]) {
            double at = t + m.slot * kBeat / 2, len = m.len * kBeat / 2 * 0.9;
            double hz = midiHz(m.midi);
            addNote(dryL, at, len, hz, 0.1, keys, true);
            addNote(dryR, at, len, hz, 0.13, keys, true);
            addNote(sendL, at, len, hz, 0.1, keys, true);
            addNote(sendR, at, len, hz, 0.1, keys, true);
        }
        // Light percussion: soft kick on 1 and 3, a brushed snap on 2 and 4, shaker eighths.
        for (int beat = 0; beat < 4; ++beat) {
            double bt = t + beat * kBeat;
            if (beat % 2 == 0) {
                addSweep(dryL, bt, 0.3, 110, 46, 0.32, 0.11, true);
                addSweep(dryR, bt, 0.3, 110, 46, 0.32, 0.11, true);
            } else {
                addNoise(dryL, bt, 0.15, 0.07, 0.45, 0.05, bar * 8 + beat, true);
                addNoise(dryR, bt, 0.15, 0.07, 0.45, 0.05, bar * 8 + beat + 1, true);
                addNoise(sendL, bt, 0.15, 0.05, 0.45, 0.05, bar * 8 + beat, true);
                addNoise(sendR, bt, 0.15, 0.05, 0.45, 0.05, bar * 8 + beat + 1, true);
            }
            for (int half = 0; half < 2; ++half) {
                double st = bt + half * kBeat / 2;
                double a = half ? 0.05 : 0.03;
                addNoise(dryL, st, 0.06, a * 0.8, 0.95, 0.018, 1000 + bar * 16 + beat * 2 + half, true);
                addNoise(dryR, st, 0.06, a, 0.95, 0.018, 2000 + bar * 16 + beat * 2 + half, true);
            }
        }
    }
    std::vector<float> wetL = loopReverb(sendL, 0), wetR = loopReverb(sendR, 23);
    std::vector<float> l(frames), r(frames);
    float peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        l[i] = dryL[i] + wetL[i] * 0.9f;
        r[i] = dryR[i] + wetR[i] * 0.9f;
        peak = std::max({peak, std::fabs(l[i]), std::fabs(r[i])});
    }
    float gain = 0.85f / peak;
    std::vector<short> pcm(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        pcm[2 * i] = short(std::lround(l[i] * gain * 32767));
        pcm[2 * i + 1] = short(std::lround(r[i] * gain * 32767));
    }

    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_num_channels(gf, 2);
    lame_set_brate(gf, 128);
    lame_set_quality(gf, 2);
    // The Info tag records encoder delay and padding, so a gapless decoder
    // plays exactly the loop and looping stays seamless.
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) throw std::runtime_error("LAME setup failed");
    std::vector<unsigned char> mp3(frames * 5 / 4 + 7200 + 1024 * 64);
    int bytes = lame_encode_buffer_interleaved(gf, pcm.data(), int(frames), mp3.data(), int(mp3.size()));
    if (bytes < 0) throw std::runtime_error("LAME encoding failed");
    int tail = lame_encode_flush(gf, mp3.data() + bytes, int(mp3.size()) - bytes);
    if (tail < 0) throw std::runtime_error("LAME flush failed");
    bytes += tail;
    std::vector<unsigned char> tag(8192);
    size_t tagBytes = lame_get_lametag_frame(gf, tag.data(), tag.size());
    lame_close(gf);
    if (tagBytes > size_t(bytes)) throw std::runtime_error("LAME tag larger than the stream");
    std::copy(tag.begin(), tag.begin() + tagBytes, mp3.begin());  // the first frame was reserved for it
    auto file = root / "sounds/music.mp3";
    std::filesystem::create_directories(file.parent_path());
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write music.mp3");
    std::fwrite(mp3.data(), 1, bytes, f);
    std::fclose(f);
}
