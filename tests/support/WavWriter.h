#pragma once
#include <string>

// 10 ms of 8 kHz, 8-bit mono silence as a WAV file's bytes: enough for the mixer to
// decode, play and finish.
std::string silentWav();
// Writes silentWav() to `path` and returns the path.
std::string writeWav(const std::string& path);
