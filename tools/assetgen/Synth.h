#pragma once
// A small additive/FM synthesizer: enough voices for UI sounds and the music loop.
#include <filesystem>
#include <vector>

inline constexpr int kRate = 44100;

double midiHz(double note);

struct Voice {
    // Frequency modulation: ratio of modulator to carrier, index at the start
    // and how fast the index decays (seconds). index 0 gives a pure partial set.
    double ratio = 1, index = 0, indexDecay = 0.2;
    // Additive partials (relative amplitudes of harmonics 1..N) on the carrier.
    std::vector<double> partials{1.0};
    double attack = 0.005, decay = 0.3;  // exponential decay time constant
    double sustain = 0;                  // level the decay settles at
    double release = 0.05;
    double glide = 0;                    // semitones travelled over the note
    double vibrato = 0;                  // semitones depth, at 5.5 Hz after 0.15 s
};

// Adds one note into `buf` starting at t0 for `dur` seconds (release follows).
// When `wrap` is set the buffer is treated as a loop and the tail wraps around.
void addNote(std::vector<float>& buf, double t0, double dur, double hz, double amp, const Voice& v, bool wrap = false);
// Filtered noise burst: `tone` 0 dark .. 1 bright.
void addNoise(std::vector<float>& buf, double t0, double dur, double amp, double tone, double decay, unsigned seed,
              bool wrap = false);
// A pitch-swept sine (kicks and thumps).
void addSweep(std::vector<float>& buf, double t0, double dur, double f0, double f1, double amp, double decay, bool wrap = false);

void normalise(std::vector<float>& buf, double peak);
void fadeEdges(std::vector<float>& buf, double inSeconds, double outSeconds);
void writeWav(const std::filesystem::path& file, const std::vector<float>& left, const std::vector<float>* right = nullptr);
