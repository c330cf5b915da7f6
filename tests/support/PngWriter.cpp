/*
 * Builds a PNG entirely in memory. Each pixel row is converted from ARGB to RGBA bytes behind a
 * filter byte, the rows are wrapped in a zlib stream of stored deflate blocks, and the result is
 * written as IHDR, IDAT and IEND chunks, each framed by its length and a CRC. Nothing is
 * compressed, so the file takes a little over four bytes per pixel.
 */
#include "support/PngWriter.h"

#include <array>
#include <fstream>

namespace {

uint32_t crc32(const std::string& bytes) {
    // The lookup table is built once, on the first call, by running each byte value through eight
    // shift-and-xor rounds.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts at all ones and is inverted at the end, as the PNG CRC requires.
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBig32(std::string& out, uint32_t v) {
    // PNG stores every integer big-endian, most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    putBig32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the four type bytes and the data, but not the length.
    std::string body = std::string(type, 4) + data;
    out += body;
    putBig32(out, crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string zlibStored(const std::string& raw) {
    std::string z = "\x78\x01";
    size_t pos = 0;
    do {
        // A stored block holds at most 65535 bytes, so 150000 raw bytes need three blocks of
        // 65535, 65535 and 18930. The do-while still emits one empty final block for empty input.
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        // Bit 0 marks the final block; the zero block type means stored.
        z.push_back(last ? 1 : 0);
        // The length and its ones' complement are little-endian, unlike the PNG fields.
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes closes the zlib stream, stored big-endian.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(z, (b << 16) | a);
    return z;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
    // A buffer too small for the picture is refused before anything is written.
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    std::string ihdr;
    putBig32(ihdr, static_cast<uint32_t>(width));
    putBig32(ihdr, static_cast<uint32_t>(height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            uint32_t p = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            raw.push_back(static_cast<char>((p >> 16) & 0xFF));
            raw.push_back(static_cast<char>((p >> 8) & 0xFF));
            raw.push_back(static_cast<char>(p & 0xFF));
            // Alpha moves from the top byte to the last, giving RGBA order.
            raw.push_back(static_cast<char>(p >> 24));
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", zlibStored(raw));
    chunk(png, "IEND", "");
    std::ofstream f(path, std::ios::binary);
    f.write(png.data(), static_cast<std::streamsize>(png.size()));
    // True only if the open and the write both succeeded.
    return static_cast<bool>(f);
}
