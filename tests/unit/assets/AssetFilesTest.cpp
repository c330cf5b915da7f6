// The generated asset set: every file the game asks for is present at its
// exact path and decodes as the kind of file it claims to be, the pictures the
// game positions by have the sizes its layout assumes, and the level file
// follows the rules the game and its difficulty curve rely on.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Asset ids are paths relative to the source tree's assets folder, e.g. "images/frame.png".
fs::path assetPath(const std::string& id) { return fs::path(PLUMIX_SOURCE_DIR) / "assets" / id; }

// Returns the whole file as raw bytes, or an empty string when the file cannot be opened.
std::string readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// One row of the asset table. The type picks which loader checks the file in the parameterised
// test.
struct AssetCase {
    const char* id;
    const char* type;  // image, sound, music, font, asset
    // Only rows with a width above zero have their size checked; the height is compared together
    // with the width.
    int w = 0, h = 0;  // for pictures the game lays out by size; 0 = any
};

// Makes googletest print the asset id in failure messages instead of the struct's raw bytes.
void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.id; }

// Every file checked for presence and decoding; the sound-format test below also walks this table
// for its "sound" rows.
const AssetCase kAssets[] = {
    {"images/areYouSure.png", "image", 500, 210},
    {"images/ball_darkblue.png", "image", 32, 32},
    {"images/ball_darkgreen.png", "image", 32, 32},
    {"images/ball_lightBlue.png", "image", 32, 32},
    {"images/ball_lightGreen.png", "image", 32, 32},
    {"images/ball_orange.png", "image", 32, 32},
    {"images/ball_pink.png", "image", 32, 32},
    {"images/ball_purple.png", "image", 32, 32},
    {"images/ball_red.png", "image", 32, 32},
    {"images/ball_shadow.png", "image", 32, 32},
    {"images/ball_turquoise.png", "image", 32, 32},
    {"images/ball_yellow.png", "image", 32, 32},
    {"images/bat.png", "image"},
    {"images/bg_levelChooser.png", "image", 1024, 768},
    {"images/bg_split2_01.png", "image"},
    {"images/bg_split3_01.png", "image"},
    {"images/BuildArtwork_visual1.jpg", "image"},
    {"images/BuildArtwork_visual2.jpg", "image"},
    {"images/BuildArtwork_visual3.jpg", "image"},
    {"images/BuildArtwork_visual4.jpg", "image"},
    {"images/BuildArtwork_visual5.jpg", "image"},
    {"images/BuildArtwork_visual6.jpg", "image"},
    {"images/button_continue.png", "image", 220, 80},
    {"images/button_endlevel_continue.png", "image", 95, 90},
    {"images/button_endlevel_home.png", "image", 95, 90},
    {"images/button_endlevel_retry.png", "image", 95, 90},
    {"images/button_home.png", "image", 48, 48},
    {"images/button_home_long - Copy.png", "image", 260, 62},
    {"images/button_home_long.png", "image", 260, 62},
    {"images/button_howToPlay.png", "image"},
    {"images/button_no.png", "image", 150, 80},
    {"images/button_play.png", "image", 260, 110},
    {"images/button_rate.png", "image", 260, 62},
    {"images/button_retry.png", "image", 151, 80},
    {"images/button_retryFooter - Copy.png", "image", 48, 48},
    {"images/button_retryFooter.png", "image", 48, 48},
    {"images/button_yes.png", "image", 150, 80},
    {"images/footerInner.png", "image", 992, 56},
    {"images/frame.png", "image", 1024, 768},
    {"images/gameComplete_BG.png", "image", 1024, 768},
    {"images/gameComplete_Shine - Copy.png", "image", 600, 600},
    {"images/gameComplete_Shine.png", "image", 600, 600},
    {"images/gameOverBG.png", "image", 500, 560},
    {"images/handHowToPlay - Copy.png", "image", 110, 130},
    {"images/handHowToPlay.png", "image", 110, 130},
    {"images/highscore.png", "image", 150, 150},
    {"images/highscore_shine.png", "image", 300, 300},
    {"images/howToPlayBG.png", "image", 600, 560},
    {"images/levelBox_0stars.png", "image", 93, 108},
    {"images/levelBox_1stars.png", "image", 93, 108},
    {"images/levelBox_2stars.png", "image", 93, 108},
    {"images/levelBox_3stars.png", "image", 93, 108},
    {"images/levelBox_locked.png", "image", 93, 108},
    {"images/levelBox_random.png", "image", 93, 108},
    {"images/levelCompleteBG.png", "image", 646, 580},
    {"images/levelComplete_0star.png", "image", 300, 90},
    {"images/levelComplete_1star.png", "image", 300, 90},
    {"images/levelComplete_2star.png", "image", 300, 90},
    {"images/levelComplete_3star.png", "image", 300, 90},
    {"images/Logo.png", "image", 700, 260},
    {"images/overlay1wall.png", "image"},
    {"images/overlay2wall.png", "image"},
    {"images/overlayDemo.png", "image", 1024, 768},
    {"images/splash.png", "image", 1024, 768},
    {"images/timerBar.png", "image", 400, 24},
    {"images/timerMask.png", "image"},
    {"images/timerMaskSmall.png", "image", 440, 44},
    {"images/wall.png", "image", 20, 768},
    {"images/wallHoleBottom.png", "image", 30, 30},
    {"images/wallHoleTop.png", "image", 28, 14},
    {"images/wall_highlight.png", "image"},
    {"images/wall_shadow.png", "image"},
    {"icon.png", "image"},
    {"sounds/ballCorrect.wav", "sound"},
    {"sounds/ballIncorrect.wav", "sound"},
    {"sounds/buttonPress.wav", "sound"},
    {"sounds/buttonPress2.wav", "sound"},
    {"sounds/highScore.wav", "sound"},
    {"sounds/lose.wav", "sound"},
    {"sounds/scorecalculate_v2.wav", "sound"},
    {"sounds/starAll3.wav", "sound"},
    {"sounds/starStandard.wav", "sound"},
    {"sounds/thump.wav", "sound"},
    {"sounds/win.wav", "sound"},
    {"sounds/music.mp3", "music"},
    {"fonts/BRITANIC.TTF", "font"},
    {"fonts/CreteRound-Regular.ttf", "font"},
    {"fonts/Lobster_1.3.otf", "font"},
    {"config/gameConfig.xml", "asset"},
    {"fonts/BRITANIC.TTF.hash", "asset"},
    {"fonts/CreteRound-Regular.ttf.hash", "asset"},
};

// Audio and fonts need their subsystems; pictures decode without any set-up.
class AssetFileTest : public ::testing::TestWithParam<AssetCase> {
public:
    // The dummy driver is set before audio starts, so the suite runs without a sound device. The
    // mixer must be open before Mix_LoadWAV and Mix_LoadMUS can decode.
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    // Shuts down in the reverse order of set-up.
    static void TearDownTestSuite() {
        TTF_Quit();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// Small SHA-256, enough to check the font hash files against the fonts.
std::string sha256Hex(const std::string& bytes) {
    // The standard SHA-256 round constants, one per round of the 64-round loop below.
    static const uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98,
        0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
        0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8,
        0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
        0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
        0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
        0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
        0xc67178f2};
    // The standard initial hash state. Each block's result is added into it.
    uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // Padding: append 0x80, then zeros until the length is 56 mod 64, then the bit length as 8
    // big-endian bytes. For "abc" (3 bytes), that gives one 64-byte block ending in the length 24.
    std::string m = bytes;
    const uint64_t bits = uint64_t(bytes.size()) * 8;
    m.push_back(char(0x80));
    while (m.size() % 64 != 56) m.push_back(0);
    for (int i = 7; i >= 0; --i) m.push_back(char((bits >> (i * 8)) & 0xff));
    auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
    // Each 64-byte block is expanded into a 64-word schedule, then mixed into the working
    // variables for 64 rounds.
    for (size_t off = 0; off < m.size(); off += 64) {
        uint32_t w[64];
        // The first 16 words are read big-endian from the block's bytes.
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(uint8_t(m[off + i * 4])) << 24 | uint32_t(uint8_t(m[off + i * 4 + 1])) << 16 |
                   uint32_t(uint8_t(m[off + i * 4 + 2])) << 8 | uint32_t(uint8_t(m[off + i * 4 + 3]));
        // The remaining 48 words are built from earlier ones using the rotate-and-shift mixing
        // functions.
        for (int i = 16; i < 64; ++i)
            w[i] = w[i - 16] + (rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3)) + w[i - 7] +
                   (rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10));
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            const uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            hh = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
        }
        // The block's result is added word by word into the running state, with wrap-around,
        // before the next block.
        h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
    }
    std::string out;
    // Each of the 8 state words gives 8 hex digits, most significant nibble first: 64 lowercase
    // characters in all.
    for (uint32_t v : h)
        for (int i = 28; i >= 0; i -= 4) out.push_back("0123456789abcdef"[(v >> i) & 15]);
    return out;
}

// The file must be a non-empty regular file that the loader for its stated kind accepts. Pictures
// with a listed size must match it exactly.
TEST_P(AssetFileTest, ExistsAtItsExactPathAndDecodesAsItsType) {
    const AssetCase& c = GetParam();
    const fs::path p = assetPath(c.id);
    ASSERT_TRUE(fs::is_regular_file(p)) << p;
    ASSERT_GT(fs::file_size(p), 0u) << p;
    const std::string type = c.type;
    if (type == "image") {
        // The SDL_image call picks the decoder from the file's contents, so a JPEG or PNG under
        // either name loads.
        SDL_Surface* s = IMG_Load(p.c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        if (c.w > 0) {
            EXPECT_EQ(s->w, c.w);
            EXPECT_EQ(s->h, c.h);
        }
        SDL_FreeSurface(s);
    } else if (type == "sound") {
        Mix_Chunk* chunk = Mix_LoadWAV(p.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
    } else if (type == "music") {
        Mix_Music* m = Mix_LoadMUS(p.c_str());
        ASSERT_NE(m, nullptr) << Mix_GetError();
        // The music must decode as MP3 specifically, not just as any format the mixer knows.
        EXPECT_EQ(Mix_GetMusicType(m), MUS_MP3);
        EXPECT_GE(Mix_MusicDuration(m), 30.0) << "the music loop should not repeat too often";
        Mix_FreeMusic(m);
    } else if (type == "font") {
        TTF_Font* f = TTF_OpenFont(p.c_str(), 32);
        ASSERT_NE(f, nullptr) << TTF_GetError();
        // Every face must carry the lower case the game writes with.
        for (char ch : std::string("Plumixag0123456789!")) EXPECT_NE(TTF_GlyphIsProvided32(f, Uint32(ch)), 0) << ch;
        TTF_CloseFont(f);
    } else {
        // Any type other than the four decoded kinds must be "asset", which is only checked to
        // exist and be non-empty. A typo in the table therefore fails here.
        EXPECT_EQ(type, "asset");
    }
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// For example, "images/button_home_long - Copy.png" becomes "images_button_home_long___Copy_png".
INSTANTIATE_TEST_SUITE_P(AssetIdentifiers, AssetFileTest, ::testing::ValuesIn(kAssets),
                         [](const ::testing::TestParamInfo<AssetCase>& info) {
                             std::string n;
                             for (const char* q = info.param.id; *q; ++q)
                                 n += std::isalnum(static_cast<unsigned char>(*q)) ? *q : '_';
                             return n;
                         });

TEST(AssetFonts, HashFilesHoldTheSha256OfTheirFont) {
    // The known digest of "abc" is checked first, so a later mismatch points at a font or hash
    // file rather than at the hash routine.
    ASSERT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    for (const char* font : {"fonts/BRITANIC.TTF", "fonts/CreteRound-Regular.ttf"}) {
        // Trailing spaces and newlines are trimmed, so a hash file ending in a newline still
        // matches.
        std::string recorded = readBytes(assetPath(std::string(font) + ".hash"));
        while (!recorded.empty() && std::isspace(static_cast<unsigned char>(recorded.back()))) recorded.pop_back();
        EXPECT_EQ(recorded, sha256Hex(readBytes(assetPath(font)))) << font;
    }
}

// Each copy must match its named original byte for byte; the table above checks the copies' sizes
// separately.
TEST(AssetCopies, CopiesMatchTheirOriginalByteForByte) {
    const std::pair<const char*, const char*> copies[] = {
        {"images/button_home_long.png", "images/button_home_long - Copy.png"},
        {"images/button_retryFooter.png", "images/button_retryFooter - Copy.png"},
        {"images/gameComplete_Shine.png", "images/gameComplete_Shine - Copy.png"},
        {"images/handHowToPlay.png", "images/handHowToPlay - Copy.png"},
    };
    for (auto [original, copy] : copies) EXPECT_EQ(readBytes(assetPath(original)), readBytes(assetPath(copy))) << copy;
}

// Pixel access on an RGBA copy of a picture.
struct Rgba {
    // Stays null when the file fails to load; every test asserts on it before reading pixels.
    SDL_Surface* s = nullptr;
    explicit Rgba(const std::string& id) {
        if (SDL_Surface* raw = IMG_Load(assetPath(id).c_str())) {
            // Converting to RGBA32 puts the bytes in R, G, B, A order in memory whatever the
            // file's own format, so byte 3 is always alpha.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Rgba() { SDL_FreeSurface(s); }
    // Rows are stepped by the pitch, which may be wider than 4 × width. The coordinates are not
    // checked against the picture's size.
    const Uint8* at(int x, int y) const { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

// The clear rectangle is the same 30..994 by 30..678 region that shipped::bootPlay gives
// game::Game. Below it, the footer must be fully opaque. The left, right and top borders are only
// spot-checked afterwards.
TEST(AssetPictures, FrameLeavesThePlayAreaClearAndTheBorderAndFooterSolid) {
    Rgba frame("images/frame.png");
    ASSERT_NE(frame.s, nullptr);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const bool play = x >= 30 && x < 994 && y >= 30 && y < 678;
            if (play) {
                ASSERT_EQ(frame.alpha(x, y), 0) << "play area pixel " << x << "," << y;
            } else if (y >= 678) {
                ASSERT_EQ(frame.alpha(x, y), 255) << "footer pixel " << x << "," << y;
            }
        }
    // The bezel just outside each side of the play area is solid too.
    for (auto [x, y] : {std::pair{15, 300}, {1008, 300}, {500, 15}, {29, 29}, {994, 677}})
        EXPECT_EQ(frame.alpha(x, y), 255) << x << "," << y;
}

// Across the whole play area, the overlay's alpha must stay at or below 66 of 255, so the zone
// colours under it stay visible.
TEST(AssetPictures, PlayAreaOverlayLetsTheZoneColoursShowThrough) {
    Rgba overlay("images/overlayDemo.png");
    ASSERT_NE(overlay.s, nullptr);
    for (int y = 30; y < 678; ++y)
        for (int x = 30; x < 994; ++x) ASSERT_LE(overlay.alpha(x, y), 66) << x << "," << y;
}

// With the bar drawn at (30, 10), the mask's clear window from x 44..415 and y 16..28 covers bar
// pixels 14..385 by 6..18. Those lie within the 400 × 24 bar, which must be opaque everywhere.
TEST(AssetPictures, TimerWindowShowsTheBarThatLiesUnderIt) {
    Rgba mask("images/timerMaskSmall.png"), bar("images/timerBar.png");
    ASSERT_NE(mask.s, nullptr);
    ASSERT_NE(bar.s, nullptr);
    // The bar sits at (30, 10) under the mask: its inner band must not be covered.
    for (int x = 44; x < 416; ++x)
        for (int y = 16; y < 29; ++y) ASSERT_EQ(mask.alpha(x, y), 0) << x << "," << y;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 400; ++x) ASSERT_EQ(bar.alpha(x, y), 255) << x << "," << y;
    // A point just above the window must be fully opaque.
    EXPECT_EQ(mask.alpha(220, 2), 255);  // the frame around the window is solid
}

// Star n fills slot n. Example: x = 150 gives slot 2.
TEST(AssetPictures, EachStarRowPaintsOnlyItsOwnSlot) {
    // The filled rows overlay the empty one, so a row must leave the other slots clear.
    for (int n = 1; n <= 3; ++n) {
        Rgba row("images/levelComplete_" + std::to_string(n) + "star.png");
        ASSERT_NE(row.s, nullptr);
        int inside = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 300; ++x) {
                const int slot = x / 100 + 1;
                if (slot == n) {
                    inside = std::max(inside, row.alpha(x, y));
                } else if (x % 100 > 8 && x % 100 < 92) {
                    ASSERT_EQ(row.alpha(x, y), 0) << n << " star row at " << x << "," << y;
                }
            }
        // The brightest pixel in the row's own slot must reach full opacity.
        EXPECT_EQ(inside, 255) << "star " << n << " is missing";
    }
}

// Relative luminance: each sRGB channel is linearised, then weighted by how bright it looks. Black
// is 0 and white is 1.
double luminance(const Uint8* p) {
    auto lin = [](double c) { c /= 255; return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

// The contrast ratio of the yellow digits over each sampled tile pixel must be at least 4.5. The
// formula assumes the yellow is the lighter colour. Every second pixel in x 16..76, y 8..54 is
// sampled.
TEST(AssetPictures, LevelNumberAreaOfTilesIsDarkEnoughForYellowDigits) {
    const Uint8 yellow[3] = {0xF6, 0xEE, 0x23};
    const double yl = luminance(yellow);
    for (int stars = 0; stars <= 3; ++stars) {
        Rgba tile("images/levelBox_" + std::to_string(stars) + "stars.png");
        ASSERT_NE(tile.s, nullptr);
        for (int y = 8; y < 55; y += 2)
            for (int x = 16; x < 77; x += 2) {
                const double contrast = (yl + 0.05) / (luminance(tile.at(x, y)) + 0.05);
                ASSERT_GE(contrast, 4.5) << "tile " << stars << " at " << x << "," << y;
            }
    }
}

// HSV hue in degrees from 0 up to 360. A grey (all channels equal) returns 0.
double hueOf(double r, double g, double b) {
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    if (d == 0) return 0;
    // The hue segment depends on which channel is largest. Negative results from the red segment
    // are moved into range below.
    double h = mx == r ? std::fmod((g - b) / d, 6.0) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// The shorter way round the colour wheel. For example, hues 350 and 10 are 20 degrees apart, not
// 340.
double hueGap(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// Averages the ball's central 16 × 16 pixels, with alpha ignored. The average must lie at least 60
// RGB units from its zone's fill, and its hue must be closer to its own zone's hue than to any
// other zone's.
TEST(AssetPictures, EachBallIsItsZoneHueButStandsOutFromTheZoneFill) {
    const std::pair<const char*, uint32_t> zones[] = {
        {"red", 0xBF1E2E},    {"pink", 0xD91A5D},      {"orange", 0xF1592A},    {"purple", 0x7F3E98},
        {"yellow", 0xFCB040}, {"darkblue", 0x1F3984},  {"darkgreen", 0x067B46}, {"lightBlue", 0x00ADEF},
        {"turquoise", 0x12A89D}, {"lightGreen", 0x8EC63F},
    };
    // Splits 0xRRGGBB into three channel values from 0 to 255.
    auto rgb = [](uint32_t c) { return std::array<double, 3>{double(c >> 16), double((c >> 8) & 255), double(c & 255)}; };
    for (auto [name, zone] : zones) {
        Rgba ball(std::string("images/ball_") + name + ".png");
        ASSERT_NE(ball.s, nullptr) << name;
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x, ++n)
                for (int k = 0; k < 3; ++k) sum[k] += ball.at(x, y)[k];
        const double r = sum[0] / n, g = sum[1] / n, b = sum[2] / n, h = hueOf(r, g, b);
        const auto z = rgb(zone);
        EXPECT_GE(std::hypot(r - z[0], g - z[1], b - z[2]), 60) << name << " ball blends into its own zone";
        for (auto [other, otherZone] : zones) {
            const auto o = rgb(otherZone);
            if (std::string(other) == name) continue;
            EXPECT_LT(hueGap(h, hueOf(z[0], z[1], z[2])), hueGap(h, hueOf(o[0], o[1], o[2])))
                << name << " ball looks more like " << other;
        }
    }
}

// Walks the asset table's sound rows; every WAV must be 44.1 kHz signed 16-bit little-endian. The
// first and last sample of each channel must stay under 600 of 32767.
TEST(AssetSounds, WavesAre44kHz16BitAndStartAndEndNearSilence) {
    for (const AssetCase& c : kAssets) {
        if (std::string(c.type) != "sound") continue;
        SDL_AudioSpec wav;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(assetPath(c.id).c_str(), &wav, &buf, &len), nullptr) << c.id << SDL_GetError();
        EXPECT_EQ(wav.freq, 44100) << c.id;
        EXPECT_EQ(wav.format, AUDIO_S16LSB) << c.id;
        const auto* s = reinterpret_cast<const Sint16*>(buf);
        // n counts samples across all channels. They are interleaved, so the last frame starts at
        // n minus the channel count.
        const size_t n = len / 2;
        // Requires more than two frames, so the first and last frames are different samples.
        ASSERT_GT(n, size_t(wav.channels) * 2) << c.id;
        // An abrupt start or end is an audible click.
        for (int ch = 0; ch < wav.channels; ++ch) {
            EXPECT_LT(std::abs(s[ch]), 600) << c.id << " starts with a click";
            EXPECT_LT(std::abs(s[n - wav.channels + ch]), 600) << c.id << " ends with a click";
        }
        SDL_FreeWAV(buf);
    }
}

// ---------------------------------------------------------------- level file

struct Zone {
    // One <ball> entry of a level: the colour that also names its zone, the speed range and how
    // many balls it holds.
    std::string colour;
    double minSpeed, maxSpeed;
    int amount;
};
// Only the level fields these tests check; gaps holds each barrier's gapSize in order.
struct Level {
    std::string name;
    long seed;
    int timeLimit, perfectScore;
    std::vector<Zone> zones;
    std::vector<int> gaps;
};

// A missing element reads as 0 or an empty string. A file that fails to load is recorded as a
// failure but yields an empty list, which the tests' size assertions then catch.
std::vector<Level> loadLevels() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(assetPath("config/gameConfig.xml").c_str()));
    std::vector<Level> levels;
    for (pugi::xml_node l : doc.child("data").child("levels").children("level")) {
        Level lv{l.child("name").text().as_string(), l.child("seed").text().as_llong(),
                 l.child("timeLimit").text().as_int(), l.child("perfectScore").text().as_int(), {}, {}};
        for (pugi::xml_node b : l.child("balls").children("ball"))
            lv.zones.push_back({b.child("color").text().as_string(), b.child("minSpeed").text().as_double(),
                                b.child("maxSpeed").text().as_double(), b.child("amount").text().as_int()});
        for (pugi::xml_node b : l.child("barriers").children("barrier")) lv.gaps.push_back(b.child("gapSize").text().as_int());
        levels.push_back(lv);
    }
    return levels;
}

// Levels must be named "1" to "39" in file order, with values inside the ranges the game is played
// within.
TEST(AssetLevels, ThirtyNineLevelsNamedInOrderEachPlayable) {
    const std::set<std::string> colours = {"red", "pink", "orange", "purple", "yellow",
                                           "darkblue", "darkgreen", "lightBlue", "turquoise", "lightGreen"};
    const std::vector<Level> levels = loadLevels();
    ASSERT_EQ(levels.size(), 39u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        SCOPED_TRACE("level " + l.name);
        EXPECT_EQ(l.name, std::to_string(i + 1));
        EXPECT_GT(l.seed, 0);
        EXPECT_GE(l.timeLimit, 30);
        EXPECT_LE(l.timeLimit, 180);
        EXPECT_GT(l.perfectScore, 0);
        ASSERT_GE(l.gaps.size(), 1u);
        ASSERT_LE(l.gaps.size(), 3u);
        // The number of zones must be one more than the number of barriers, since barriers divide
        // the field into zones.
        EXPECT_EQ(l.zones.size(), l.gaps.size() + 1) << "one zone more than barriers";
        std::set<std::string> seen;
        for (const Zone& z : l.zones) {
            EXPECT_TRUE(colours.count(z.colour)) << "unknown colour " << z.colour;
            // set::insert reports false for a colour already used in the same level.
            EXPECT_TRUE(seen.insert(z.colour).second) << "colour used twice: " << z.colour;
            EXPECT_TRUE(fs::is_regular_file(assetPath("images/ball_" + z.colour + ".png"))) << z.colour;
            EXPECT_GE(z.minSpeed, 1.0);
            EXPECT_LE(z.minSpeed, z.maxSpeed);
            EXPECT_LE(z.maxSpeed, 5.0);
            EXPECT_GE(z.amount, 1);
        }
        // A gap must let a 32 px ball through and leave wall above and below.
        for (int g : l.gaps) {
            // A gap must lie between 80 and 300, inclusive.
            EXPECT_GE(g, 80);
            EXPECT_LE(g, 300);
        }
    }
}

// The first level must be gentle: one barrier, two slow balls per zone and a gap of at least 200.
// The last level must be hard: four zones, a gap of 100 or less and a top speed of at least 3.
TEST(AssetLevels, DifficultyRisesFromAGentleStart) {
    const std::vector<Level> levels = loadLevels();
    ASSERT_EQ(levels.size(), 39u);
    const Level& first = levels.front();
    EXPECT_EQ(first.gaps.size(), 1u);
    for (const Zone& z : first.zones) {
        EXPECT_EQ(z.amount, 2);
        EXPECT_LE(z.maxSpeed, 1.5);
    }
    EXPECT_GE(first.gaps[0], 200);
    const Level& last = levels.back();
    EXPECT_EQ(last.zones.size(), 4u);
    EXPECT_LE(*std::min_element(last.gaps.begin(), last.gaps.end()), 100);
    auto fastest = [](const Level& l) {
        double m = 0;
        for (const Zone& z : l.zones) m = std::max(m, z.maxSpeed);
        return m;
    };
    auto balls = [](const Level& l) {
        int n = 0;
        for (const Zone& z : l.zones) n += z.amount;
        return n;
    };
    EXPECT_GE(fastest(last), 3.0);
    // Between neighbouring levels, the zone count and top speed never fall, the narrowest gap
    // never widens, and the colour set must change.
    for (size_t i = 1; i < levels.size(); ++i) {
        const Level &a = levels[i - 1], &b = levels[i];
        SCOPED_TRACE("level " + b.name);
        EXPECT_GE(b.zones.size(), a.zones.size()) << "zones never drop back";
        auto colourSet = [](const Level& l) {
            std::set<std::string> c;
            for (const Zone& z : l.zones) c.insert(z.colour);
            return c;
        };
        // Compares the colours as sets, so the same colours in another order still count as
        // looking alike.
        EXPECT_NE(colourSet(a), colourSet(b)) << "the next level should look different";
        EXPECT_GE(fastest(b), fastest(a)) << "balls never get slower";
        EXPECT_LE(*std::min_element(b.gaps.begin(), b.gaps.end()), *std::min_element(a.gaps.begin(), a.gaps.end()))
            << "the narrowest gap never widens";
    }
    // Time per ball is generous at first and tight at the end.
    EXPECT_GT(double(first.timeLimit) / balls(first), 2 * double(last.timeLimit) / balls(last));
}

}  // namespace
