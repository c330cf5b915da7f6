#pragma once
#include <cmath>
#include <functional>
#include <numbers>

namespace tween {

// Progress 0..1 in, eased progress out. Every easing is a pure function of the progress.
using Ease = std::function<double(double)>;

namespace easing {

inline double expoOut(double p) { return p == 1 ? 1 : 1 - std::pow(2, -10 * p); }

inline double expoIn(double p) { return p == 0 ? 0 : std::pow(2, 10 * (p - 1)); }

inline double linear(double p) { return p; }

// Phase shift of the elastic curves. An amplitude below 1 would not reach the target, so
// it counts as 1 (the curve then starts a quarter period late).
inline double elasticShift(double amplitude, double period) {
    if (amplitude < 1) return period / 4;
    return period / (2 * std::numbers::pi) * std::asin(1 / amplitude);
}

inline double elasticOut(double p, double amplitude, double period) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    const double a = amplitude < 1 ? 1 : amplitude;
    const double s = elasticShift(amplitude, period);
    return 1 + a * std::pow(2, -10 * p) * std::sin((p - s) * 2 * std::numbers::pi / period);
}

inline double elasticInOut(double p, double amplitude, double period) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    const double a = amplitude < 1 ? 1 : amplitude;
    const double s = elasticShift(amplitude, period);
    const double q = 2 * p - 1;
    const double wave = std::sin((q - s) * 2 * std::numbers::pi / period);
    if (p < 0.5) return -0.5 * a * std::pow(2, 10 * q) * wave;
    return 1 + 0.5 * a * std::pow(2, -10 * q) * wave;
}

}  // namespace easing

struct Expo {
    static Ease easeOut() { return easing::expoOut; }
    static Ease easeIn() { return easing::expoIn; }
};

struct Linear {
    static Ease easeNone() { return easing::linear; }
};

struct Elastic {
    static Ease easeOut(double amplitude = 0.1, double period = 0.4) {
        return [amplitude, period](double p) { return easing::elasticOut(p, amplitude, period); };
    }
    static Ease easeInOut(double amplitude = 0.1, double period = 0.4) {
        return [amplitude, period](double p) { return easing::elasticInOut(p, amplitude, period); };
    }
};

}  // namespace tween
