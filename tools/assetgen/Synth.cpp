/*
 * Renders FM/additive notes, filtered noise bursts and pitch sweeps by adding samples into float
 * buffers at kRate, then scales, fades and writes them as 16-bit PCM WAV. Each generator adds to
 * what is already in the buffer, so one sound is built by several calls on the same buffer. The
 * wrap flag folds samples past either end back into a looping buffer, and samples outside a
 * non-wrapping buffer are dropped. In Sounds.cpp, normalise and fadeEdges run after all mixing,
 * just before writeWav.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

// 69 is 440 Hz and each 12 steps doubles it: 81 gives 880 Hz, 57 gives 220 Hz.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

namespace {
// With wrap, any index, including a negative one, is folded into range, so the buffer must not be
// empty; without wrap, samples outside the buffer are skipped.
inline void put(std::vector<float>& buf, long i, double v, bool wrap) {
    long n = long(buf.size());
    if (wrap) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) buf[i] += float(v);
}
}  // namespace

void addNote(std::vector<float>& buf, double t0, double dur, double hz, double amp, const Voice& v, bool wrap) {
    long start = std::lround(t0 * kRate);
    // The rendered length includes the release tail after the gate.
    long len = std::lround((dur + v.release) * kRate);
    double phase = 0, modPhase = 0;
    // Keep partials below Nyquist so nothing aliases.
    int usable = 0;
    for (size_t k = 0; k < v.partials.size(); ++k)
        if (hz * (k + 1) * (1 + v.index * v.ratio) < kRate * 0.45) usable = int(k + 1);
    for (long i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        // A linear attack, then an exponential fall toward the sustain level.
        double env = t < v.attack ? t / v.attack : v.sustain + (1 - v.sustain) * std::exp(-(t - v.attack) / v.decay);
        // After the gate, a linear ramp to zero over the release time.
        if (t > dur) env *= std::max(0.0, 1 - (t - dur) / v.release);
        // The glide reaches its full size at the end of the gate and holds there through the
        // release.
        double semis = v.glide * std::min(1.0, t / std::max(dur, 1e-3));
        // Vibrato starts at 0.15 s and fades in over the next 0.25 s.
        if (v.vibrato > 0 && t > 0.15) semis += v.vibrato * std::sin(2 * M_PI * 5.5 * (t - 0.15)) * std::min(1.0, (t - 0.15) * 4);
        double f = hz * std::pow(2.0, semis / 12.0);
        // The phases are accumulated sample by sample, so glide and vibrato change pitch without
        // jumps.
        phase += 2 * M_PI * f / kRate;
        modPhase += 2 * M_PI * f * v.ratio / kRate;
        // The modulation index decays exponentially, and the same modulation goes into every
        // partial.
        double idx = v.index * std::exp(-t / v.indexDecay);
        double mod = idx * std::sin(modPhase);
        double s = 0;
        for (int k = 0; k < usable; ++k) s += v.partials[k] * std::sin((k + 1) * phase + mod);
        put(buf, start + i, amp * env * s, wrap);
    }
}

void addNoise(std::vector<float>& buf, double t0, double dur, double amp, double tone, double decay, unsigned seed,
              bool wrap) {
    long start = std::lround(t0 * kRate), len = std::lround(dur * kRate);
    // The seed is scrambled and then stepped by xorshift, so each seed gives its own noise, the
    // same on every run.
    uint32_t s = seed * 747796405u + 2891336453u;
    double lp = 0, hpPrev = 0, hpOut = 0;
    // tone 0 gives 0.05, a dark heavy filter; tone 1 gives 0.95, almost unfiltered.
    double a = 0.05 + 0.9 * tone;  // one-pole low-pass coefficient
    for (long i = 0; i < len; ++i) {
        s ^= s << 13; s ^= s >> 17; s ^= s << 5;
        // Maps the 32-bit state onto [-1, 1).
        double w = (s / 4294967296.0) * 2 - 1;
        lp += a * (w - lp);
        // Gentle high-pass removes rumble from the bright settings.
        hpOut = 0.97 * (hpOut + lp - hpPrev);
        hpPrev = lp;
        double t = double(i) / kRate;
        // A 1 ms fade-in, an exponential decay, and a 3 ms fade-out at the end of the burst.
        double env = std::min(1.0, t / 0.001) * std::exp(-t / decay) * std::min(1.0, (dur - t) / 0.003);
        // Bright settings (tone above 0.5) use the high-passed signal, darker ones the plain
        // low-pass.
        put(buf, start + i, amp * env * (tone > 0.5 ? hpOut : lp), wrap);
    }
}

void addSweep(std::vector<float>& buf, double t0, double dur, double f0, double f1, double amp, double decay, bool wrap) {
    long start = std::lround(t0 * kRate), len = std::lround(dur * kRate);
    double phase = 0;
    for (long i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        // The frequency eases from f0 toward f1 with a time constant of a quarter of the duration;
        // for thump (0.42 s, 150 to 45 Hz) it is about 84 Hz after 0.105 s.
        double f = f1 + (f0 - f1) * std::exp(-t / (dur * 0.25));
        phase += 2 * M_PI * f / kRate;
        double env = std::min(1.0, t / 0.002) * std::exp(-t / decay) * std::min(1.0, (dur - t) / 0.01);
        put(buf, start + i, amp * env * std::sin(phase), wrap);
    }
}

// Scales the buffer so its largest magnitude equals `peak`; a silent buffer is left as it is.
void normalise(std::vector<float>& buf, double peak) {
    float m = 0;
    for (float v : buf) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : buf) v = float(v * peak / m);
}

void fadeEdges(std::vector<float>& buf, double inSeconds, double outSeconds) {
    size_t in = size_t(inSeconds * kRate), out = size_t(outSeconds * kRate);
    // Linear ramps, with times truncated to whole samples; a zero length skips the ramp, and the
    // out ramp ends with the last sample at zero.
    for (size_t i = 0; i < in && i < buf.size(); ++i) buf[i] *= float(i) / in;
    for (size_t i = 0; i < out && i < buf.size(); ++i) buf[buf.size() - 1 - i] *= float(i) / out;
}

void writeWav(const std::filesystem::path& file, const std::vector<float>& left, const std::vector<float>* right) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + file.string());
    uint16_t channels = right ? 2 : 1;
    // The frame count comes from `left`, so `right` must be at least as long.
    uint32_t frames = uint32_t(left.size()), dataBytes = frames * channels * 2;
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // A 44-byte RIFF header: the RIFF size counts everything after its own 8 bytes, and the fmt
    // chunk declares PCM (1), the channels, the rate, the byte rate, the block align and 16 bits.
    f.write("RIFF", 4); u32(36 + dataBytes); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(channels); u32(kRate); u32(kRate * channels * 2); u16(channels * 2); u16(16);
    f.write("data", 4); u32(dataBytes);
    // Clamps to [-1, 1] before scaling, so loud samples saturate instead of wrapping around.
    auto sample = [](float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); };
    for (uint32_t i = 0; i < frames; ++i) {
        u16(uint16_t(sample(left[i])));
        if (right) u16(uint16_t(sample((*right)[i])));
    }
}
