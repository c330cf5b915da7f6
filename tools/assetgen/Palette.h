#pragma once
// Every colour the asset set uses, so that pictures drawn on different
// screens stay in one family.
#include <cstdint>

namespace pal {

struct BallColour {
    const char* name;   // as spelled in the level file and the file names
    uint32_t zone;      // the game's flat fill for that colour's zone
    uint32_t ball;      // a brighter, more saturated take so a ball pops on its own zone
};

inline constexpr BallColour kBalls[10] = {
    {"red", 0xBF1E2E, 0xFF3C4F},        {"pink", 0xD91A5D, 0xFF5A9A},
    {"orange", 0xF1592A, 0xFF8A3D},     {"purple", 0x7F3E98, 0xB566E6},
    {"yellow", 0xFCB040, 0xFFE14A},     {"darkblue", 0x1F3984, 0x3F72FF},
    {"darkgreen", 0x067B46, 0x1ECB6E},  {"lightBlue", 0x00ADEF, 0x5ADBFF},
    {"turquoise", 0x12A89D, 0x2FEBD8},  {"lightGreen", 0x8EC63F, 0xC0F55A},
};

// Interface colours: a deep violet night with warm and juicy accents.
inline constexpr uint32_t kNightTop = 0x3A2A86;
inline constexpr uint32_t kNightBottom = 0x1A1248;
inline constexpr uint32_t kInk = 0x2B1D63;        // dark text on light panels
inline constexpr uint32_t kPanelTop = 0xFFFDF7;
inline constexpr uint32_t kPanelBottom = 0xF2E9DA;
inline constexpr uint32_t kGold = 0xFFC83A;
inline constexpr uint32_t kGoldDeep = 0xE8890C;
inline constexpr uint32_t kGreen = 0x34C46A;
inline constexpr uint32_t kOrange = 0xFF8B2B;
inline constexpr uint32_t kRose = 0xF2466E;
inline constexpr uint32_t kSky = 0x2FA8F5;
inline constexpr uint32_t kViolet = 0x7B4FE0;
inline constexpr uint32_t kLevelNumber = 0xF6EE23;  // the game draws level numbers in this

}  // namespace pal
