/*
 * Computes stateless easing curves from t. Most families define one base curve and derive the
 * others by mirroring it or joining two half-size copies. Curves with a rate or period write those
 * formulas out, because the shared helpers accept only one-argument functions.
 */
#include "engine/actions/Easing.h"

#include <cmath>

namespace qh {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f; // pulls back by about a tenth

float mirrored(float (*inCurve)(float), float t) { return 1 - inCurve(1 - t); }

// Both branches meet at 0.5 when inCurve(1) is 1. For t = 0.75 the result is 1 - 0.5 *
// inCurve(0.5).
float halves(float (*inCurve)(float), float t) {
    return t < 0.5f ? 0.5f * inCurve(2 * t) : 1 - 0.5f * inCurve(2 * (1 - t));
}

} // namespace

float Easing::in(float t, float rate) { return std::pow(t, rate); }
float Easing::out(float t, float rate) { return 1 - std::pow(1 - t, rate); }
float Easing::inOut(float t, float rate) {
    return t < 0.5f ? 0.5f * std::pow(2 * t, rate) : 1 - 0.5f * std::pow(2 * (1 - t), rate);
}

float Easing::sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float Easing::sineOut(float t) { return std::sin(t * kPi / 2); }
float Easing::sineInOut(float t) { return 0.5f * (1 - std::cos(t * kPi)); }

// Subtracting 1 and dividing by 1023 pins both ends, as 2^10 - 1 = 1023.
float Easing::exponentialIn(float t) { return (std::exp2(10 * t) - 1) / 1023; }
float Easing::exponentialOut(float t) { return mirrored(exponentialIn, t); }
float Easing::exponentialInOut(float t) { return halves(exponentialIn, t); }

float Easing::backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float Easing::backOut(float t) { return mirrored(backIn, t); }
float Easing::backInOut(float t) { return halves(backIn, t); }

// k equals w squared, so the pieces join at 1: at t = 1/w the first gives k / w² = 1, and the
// second gives 0.25 + 0.75.
float Easing::bounceOut(float t) {
    // Four parabolas of falling height, each touching 1.
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}
float Easing::bounceIn(float t) { return mirrored(bounceOut, t); }
float Easing::bounceInOut(float t) { return halves(bounceIn, t); }

float Easing::elasticOut(float t, float period) {
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0.
    return std::exp2(-10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
}
float Easing::elasticIn(float t, float period) { return 1 - elasticOut(1 - t, period); }
float Easing::elasticInOut(float t, float period) {
    return t < 0.5f ? 0.5f * elasticIn(2 * t, period) : 1 - 0.5f * elasticIn(2 * (1 - t), period);
}

} // namespace qh
