/*
 * Builds a tiny silent WAV in memory, byte by byte in little-endian order, and writes it out for
 * tests that need a sound file.
 */
#include "support/WavWriter.h"

#include <cstdint>
#include <fstream>

std::string silentWav() {
    const uint32_t samples = 80;
    std::string d = "RIFF";
    auto put32 = [&d](uint32_t v) {
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&d](uint16_t v) {
        d.push_back(static_cast<char>(v & 0xFF));
        d.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size is the 36 header bytes after this field plus the data: 36 + 80 = 116.
    put32(36 + samples);
    d += "WAVEfmt ";
    put32(16);
    put16(1);     // PCM
    put16(1);     // mono
    put32(8000);  // rate
    put32(8000);  // bytes a second
    put16(1);     // block
    put16(8);     // bits
    d += "data";
    put32(samples);
    // In unsigned 8-bit PCM, 0x80 is the zero level, so 80 samples at 8000 a second make 10 ms of
    // silence.
    d.append(samples, static_cast<char>(0x80));
    return d;
}

std::string writeWav(const std::string& path) {
    std::ofstream(path, std::ios::binary) << silentWav();
    return path;
}
