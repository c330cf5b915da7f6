// The interface and game sound effects.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Output.h"
#include "Synth.h"

namespace {

using Buf = std::vector<float>;
// A silent buffer; 0.09 s gives 3969 samples.
Buf seconds(double s) { return Buf(size_t(s * kRate), 0.0f); }

// FM with an inharmonic 3.5 ratio whose index fades in about 0.1 s, using the first and third
// harmonics and no sustain, so the note always dies away.
Voice bell(double decay = 0.35) {
    Voice v;
    v.ratio = 3.5;
    v.index = 1.2;
    v.indexDecay = 0.1;
    v.partials = {1.0, 0.0, 0.15};
    v.attack = 0.002;
    v.decay = decay;
    v.release = 0.05;
    return v;
}

// A bell left to ring out: its gate stays open until it has faded away, and
// high notes get a gentler modulation so they shimmer rather than hiss.
void ring(Buf& b, double t, double hz, double amp, double decay) {
    Voice v = bell(decay);
    // The index shrinks above 1500 Hz: a 3000 Hz note gets half of the 1.2.
    v.index *= std::min(1.0, 1500.0 / hz);
    addNote(b, t, decay * 4, hz, amp, v);
}

// Eight falling harmonics with a slower 30 ms attack and a 0.55 sustain, so held notes keep
// sounding until release.
Voice brass(double decay = 0.6) {
    Voice v;
    v.partials = {1.0, 0.6, 0.45, 0.3, 0.22, 0.15, 0.1, 0.07};
    v.ratio = 1;
    v.index = 0.6;
    v.indexDecay = 0.08;
    v.attack = 0.03;
    v.decay = decay;
    v.sustain = 0.55;
    v.release = 0.12;
    return v;
}

// Harmonic FM (ratio 1) whose bright index is gone within about 50 ms, giving a plucked attack.
Voice pluck(double decay = 0.25) {
    Voice v;
    v.ratio = 1;
    v.index = 1.4;
    v.indexDecay = 0.05;
    v.partials = {1.0, 0.25, 0.08};
    v.attack = 0.002;
    v.decay = decay;
    v.release = 0.04;
    return v;
}

// A short bell tone at `hz`, a pluck at `body` and a 12 ms bright noise tick in a 0.09 s buffer;
// the two button sounds differ only in these two pitches.
Buf click(double hz, double body) {
    Buf b = seconds(0.09);
    Voice v = bell(0.012);
    v.ratio = 1.5;
    v.index = 1.2;
    v.indexDecay = 0.01;
    addNote(b, 0, 0.03, hz, 0.8, v);
    addNote(b, 0, 0.04, body, 0.5, pluck(0.018));
    addNoise(b, 0, 0.012, 0.35, 0.9, 0.003, 7);
    return b;
}

Buf correct() {
    Buf b = seconds(1.0);
    const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Four notes 55 ms apart; each is quieter (0.5 down to 0.35) but rings longer (0.08 up to
    // 0.2).
    for (int i = 0; i < 4; ++i) ring(b, i * 0.055, midiHz(notes[i]), 0.5 - i * 0.05, 0.08 + i * 0.04);
    ring(b, 0.22, midiHz(103), 0.06, 0.12);
    return b;
}

Buf incorrect() {
    Buf b = seconds(0.75);
    Voice v = pluck(0.16);
    v.partials = {1.0, 0.0, 0.3, 0.0, 0.12};
    const double notes[] = {67, 63, 60};  // G4 Eb4 C4
    for (int i = 0; i < 3; ++i) {
        Voice w = v;
        // Only the last note glides down 1.5 semitones over its 0.3 s gate and decays more slowly.
        if (i == 2) { w.glide = -1.5; w.decay = 0.25; }
        addNote(b, i * 0.11, i == 2 ? 0.3 : 0.1, midiHz(notes[i]), 0.55, w);
    }
    return b;
}

Buf scoreTicks() {
    const double total = 3.5;
    Buf b = seconds(total + 0.1);
    Voice v = bell(0.018);
    v.ratio = 2.0;
    v.index = 0.9;
    v.indexDecay = 0.01;
    int i = 0;
    // Ticks fall every 48 ms until 0.05 s before the end, which makes 72 of them, rising 1.2
    // octaves from 900 Hz to about 2 kHz; every fourth tick is louder, and each noise tick has its
    // own seed.
    for (double t = 0; t < total - 0.05; t += 0.048, ++i) {
        double k = t / total;
        double hz = 900 * std::pow(2.0, k * 1.2);  // the count climbs as the score adds up
        addNote(b, t, 0.02, hz, (i % 4 == 0) ? 0.5 : 0.36, v);
        addNoise(b, t, 0.006, 0.08, 0.9, 0.002, 100 + i);
    }
    return b;
}

Buf starDing() {
    Buf b = seconds(1.6);
    ring(b, 0, midiHz(93), 0.6, 0.35);     // A6
    ring(b, 0.0, midiHz(100), 0.18, 0.25); // E7 shimmer
    ring(b, 0.04, midiHz(105), 0.08, 0.15);
    addNoise(b, 0, 0.4, 0.04, 0.95, 0.06, 3);
    return b;
}

Buf starFlourish() {
    Buf b = seconds(2.6);
    const double up[] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) ring(b, i * 0.06, midiHz(up[i]), 0.4, 0.18);
    // A chord at 0.4 s holds the arpeggio's lower notes under the run.
    for (double n : {84.0, 88.0, 91.0, 96.0}) ring(b, 0.4, midiHz(n), 0.16, 0.45);
    Rng rng(17);
    // Fourteen quiet pings at random times and pitches; seed 17 repeats the same sparkle on every
    // run.
    for (int i = 0; i < 14; ++i) ring(b, 0.45 + rng.uniform(0, 1.0), midiHz(rng.uniform(98, 108)), 0.04, 0.08);
    return b;
}

Buf fanfare() {
    Buf b = seconds(2.2);
    struct N { double t, d, m; };
    const N line[] = {{0, 0.11, 67}, {0.14, 0.11, 72}, {0.28, 0.11, 76}, {0.42, 0.4, 79}};
    // A brass pickup of G4, C5 and E5 climbs to a longer G5; at 0.92 s a held C major chord with
    // vibrato and a low plucked C follow.
    for (auto n : line) addNote(b, n.t, n.d, midiHz(n.m), 0.3, brass(0.25));
    Voice held = brass(0.7);
    held.vibrato = 0.12;
    held.release = 0.35;
    for (double m : {60.0, 64.0, 67.0, 72.0, 76.0}) addNote(b, 0.92, 0.75, midiHz(m), 0.16, held);
    addNote(b, 0.92, 0.8, midiHz(48), 0.3, pluck(0.5));
    addNoise(b, 0.92, 1.0, 0.03, 0.85, 0.18, 5);  // a soft cymbal swell that fades out
    return b;
}

Buf loseSting() {
    Buf b = seconds(2.2);
    Voice v = brass(0.35);
    v.partials = {1.0, 0.5, 0.25, 0.12, 0.06};
    const double notes[] = {67, 66, 65};
    // Every note drops an octave: G3, F♯3, F3, then a longer E3 that wavers and sags.
    for (int i = 0; i < 3; ++i) addNote(b, i * 0.34, 0.26, midiHz(notes[i] - 12), 0.5, v);
    Voice last = v;
    last.vibrato = 0.35;
    last.decay = 0.9;
    last.glide = -0.6;
    addNote(b, 1.02, 0.85, midiHz(64 - 12), 0.5, last);
    return b;
}

Buf winJingle() {
    Buf b = seconds(2.3);
    const double mel[] = {72, 76, 79, 84, 79, 84};
    const double at[] = {0, 0.12, 0.24, 0.36, 0.54, 0.66};
    // Only five notes are plucked; the sixth is rung as a bell under the closing chord.
    for (int i = 0; i < 5; ++i) addNote(b, at[i], 0.1, midiHz(mel[i]), 0.35, pluck(0.2));
    ring(b, at[5], midiHz(mel[5]), 0.3, 0.35);
    for (double m : {48.0, 55.0, 60.0}) addNote(b, 0.66, 1.2, midiHz(m), 0.25, pluck(0.5));
    for (double m : {76.0, 79.0, 88.0}) ring(b, 0.66, midiHz(m), 0.1, 0.4);
    return b;
}

Buf thump() {
    Buf b = seconds(0.45);
    // The sine falls from 150 Hz toward 45 Hz while its level decays with a 0.1 s time constant.
    addSweep(b, 0, 0.42, 150, 45, 0.9, 0.1);
    addNoise(b, 0, 0.03, 0.25, 0.2, 0.01, 9);
    return b;
}

}  // namespace

// Each sound is normalised on its own to a 0.8 peak, so the amp values inside a generator only
// balance its layers and do not set loudness between sounds.
void writeSounds(const std::filesystem::path& root) {
    const std::pair<const char*, std::function<Buf()>> sounds[] = {
        {"sounds/buttonPress.wav", [] { return click(1900, 620); }},
        {"sounds/buttonPress2.wav", [] { return click(1350, 480); }},
        {"sounds/ballCorrect.wav", correct},
        {"sounds/ballIncorrect.wav", incorrect},
        {"sounds/scorecalculate_v2.wav", scoreTicks},
        {"sounds/starStandard.wav", starDing},
        {"sounds/starAll3.wav", starFlourish},
        {"sounds/highScore.wav", fanfare},
        {"sounds/lose.wav", loseSting},
        {"sounds/win.wav", winJingle},
        {"sounds/thump.wav", thump},
    };
    for (auto& [id, make] : sounds) {
        Buf b = make();
        normalise(b, 0.8);
        fadeEdges(b, 0.001, 0.02);  // no clicks at either end
        writeWav(root / id, b);
    }
}
