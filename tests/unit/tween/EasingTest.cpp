#include <gtest/gtest.h>

#include <vector>

#include "tween/Easing.h"

namespace {

using tween::Ease;

struct Point {
    double p;
    double expected;
};

struct EaseCase {
    const char* name;
    Ease ease;
    std::vector<Point> points;
};

// Expected values worked out from the published formulas, independently of this code.
// Many land on round numbers: 2^-10p is 1/2 at p = 0.1, and the elastic sine is ±1 or
// ±1/√2 at the chosen points.
std::vector<EaseCase> cases() {
    using namespace tween;
    return {
        {"Expo.easeOut", Expo::easeOut(),
         {{0, 0}, {0.05, 0.29289321881345243}, {0.1, 0.5}, {0.25, 0.82322330470336313}, {0.3, 0.875},
          {0.5, 0.96875}, {0.75, 0.99447572827198005}, {0.9, 0.998046875}, {1, 1}}},
        {"Expo.easeIn", Expo::easeIn(),
         {{0, 0}, {0.05, 0.0013810679320049757}, {0.1, 0.001953125}, {0.3, 0.0078125}, {0.5, 0.03125},
          {0.7, 0.125}, {0.75, 0.17677669529663689}, {0.9, 0.5}, {1, 1}}},
        {"Linear.easeNone", Linear::easeNone(), {{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {0.9, 0.9}, {1, 1}}},
        // The pop-in and press spring: amplitude 0.1 acts as 1, shift a quarter period.
        {"Elastic.easeOut(0.1, 0.4)", Elastic::easeOut(0.1, 0.4),
         {{0, 0}, {0.05, 0.5}, {0.1, 1}, {0.25, 1.125}, {0.3, 1}, {0.5, 1}, {0.75, 0.99609375}, {1, 1}}},
        // Amplitude above 1 takes the arcsine shift.
        {"Elastic.easeOut(2, 0.3)", Elastic::easeOut(2, 0.3),
         {{0, 0}, {0.05, 1.7071067811865475}, {0.1, 2}, {0.25, 0.64644660940672627}, {0.3, 0.875},
          {0.5, 0.96875}, {0.7, 1.015625}, {1, 1}}},
        // The how-to-play hand: amplitude 1, period 0.45, shift 0.1125.
        {"Elastic.easeInOut(1, 0.45)", Elastic::easeInOut(1, 0.45),
         {{0, 0}, {0.05, 0.0009765625}, {0.1, 0.000339156597005722}, {0.25, 0.011969444423734025},
          {0.3, 0.023938888847468073}, {0.5, 0.5}, {0.7, 0.97606111115253191}, {0.75, 0.98803055557626596},
          {0.9, 0.99966084340299433}, {1, 1}}},
        {"Elastic.easeInOut(2, 0.45)", Elastic::easeInOut(2, 0.45),
         {{0, 0}, {0.1, -0.0029923611059335066}, {0.25, 0.029365394399559628}, {0.3, -0.010853011104183149},
          {0.5, 0.5}, {0.7, 0.9412692112008807}, {0.75, 1.0054265055520915}, {1, 1}}},
    };
}

TEST(EasingTest, MatchesKnownValues) {
    for (const auto& c : cases()) {
        for (const auto& pt : c.points) {
            EXPECT_NEAR(c.ease(pt.p), pt.expected, 1e-12) << c.name << " at " << pt.p;
        }
    }
}

TEST(EasingTest, EndsAreExact) {
    for (const auto& c : cases()) {
        EXPECT_EQ(c.ease(0), 0) << c.name;
        EXPECT_EQ(c.ease(1), 1) << c.name;
    }
}

TEST(EasingTest, ElasticAmplitudeBelowOneActsAsOne) {
    using tween::Elastic;
    const std::vector<std::pair<Ease, Ease>> pairs = {
        {Elastic::easeOut(0.1, 0.4), Elastic::easeOut(1, 0.4)},
        {Elastic::easeOut(0.5, 0.4), Elastic::easeOut(1, 0.4)},
        {Elastic::easeInOut(0.1, 0.45), Elastic::easeInOut(1, 0.45)},
        {Elastic::easeInOut(0.99, 0.3), Elastic::easeInOut(1, 0.3)},
    };
    for (const auto& [low, one] : pairs)
        for (double p = 0; p <= 1.0; p += 0.01) EXPECT_NEAR(low(p), one(p), 1e-12) << "at " << p;
}

// With amplitude 1 the in-out curve is point-symmetric about (0.5, 0.5): the two halves
// of the formula have to agree, which catches a wrong sign or shift in either half.
TEST(EasingTest, ElasticInOutHalvesMirrorEachOther) {
    const Ease e = tween::Elastic::easeInOut(1, 0.45);
    for (double p = 0; p <= 0.5; p += 0.0125) EXPECT_NEAR(e(p), 1 - e(1 - p), 1e-12) << "at " << p;
}

}  // namespace
