#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes straight-alpha ARGB pixels (0xAARRGGBB, row by row) as an uncompressed PNG,
// so tests can make their own small pictures. Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
