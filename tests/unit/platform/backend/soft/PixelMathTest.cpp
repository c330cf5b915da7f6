// The canvas mixes two channels in one word; every result must be what the same sum
// gives channel by channel, for every channel value and weight.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend/soft/PixelMath.h"

namespace {

uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// Each channel of an opaque result from one per-channel rule.
template <class Rule>
uint32_t perChannel(uint32_t dst, uint32_t src, Rule rule) {
    uint32_t out = fw::pixel::kBlack;
    for (int shift : {16, 8, 0}) out |= rule(channel(src, shift), channel(dst, shift)) << shift;
    return out;
}

// The three colour channels of src and dst run through every pair of values between
// them (red: x over y, green: 255 - y over x, blue: y over 255 - x).
template <class Check>
void everyPairAndWeight(unsigned weights, Check check) {
    for (uint32_t x = 0; x < 256; ++x)
        for (uint32_t y = 0; y < 256; ++y) {
            const uint32_t src = 0x80000000 | x << 16 | (255 - y) << 8 | y;
            const uint32_t dst = 0xFF000000 | y << 16 | x << 8 | (255 - x);
            for (unsigned a = 0; a < weights; ++a)
                if (!check(dst, src, a)) return;
        }
}

TEST(PixelMathTest, BlendIsTheChannelByChannelSumRoundedDown) {
    everyPairAndWeight(256, [](uint32_t dst, uint32_t src, unsigned a) {
        uint32_t want = perChannel(dst, src, [a](uint32_t s, uint32_t d) { return s * a / 255 + d * (255 - a) / 255; });
        uint32_t got = fw::pixel::blend(dst, src, a);
        EXPECT_EQ(got, want) << std::hex << "dst 0x" << dst << " src 0x" << src << std::dec << " a " << a;
        return got == want;
    });
}

TEST(PixelMathTest, ShiftedBlendIsTheChannelByChannelShiftedSum) {
    everyPairAndWeight(256, [](uint32_t dst, uint32_t src, unsigned a) {
        uint32_t want =
            perChannel(dst, src, [a](uint32_t s, uint32_t d) { return (s * a >> 8) + (d * (255 - a) >> 8); });
        uint32_t got = fw::pixel::blendShifted(dst, src, a);
        EXPECT_EQ(got, want) << std::hex << "dst 0x" << dst << " src 0x" << src << std::dec << " a " << a;
        return got == want;
    });
}

// Smooth scaling mixes all four channels, alpha included.
TEST(PixelMathTest, MixWeighsEveryChannelOnItsOwn) {
    everyPairAndWeight(129, [](uint32_t dst, uint32_t src, unsigned frac) {
        uint32_t want = 0;
        for (int shift : {24, 16, 8, 0})
            want |= ((channel(src, shift) * (128 - frac) + channel(dst, shift) * frac) >> 7) << shift;
        uint32_t got = fw::pixel::mix(src, dst, frac);
        EXPECT_EQ(got, want) << std::hex << "0x" << src << " to 0x" << dst << std::dec << " frac " << frac;
        return got == want;
    });
}

}  // namespace
