#include "engine/layout/KeyframeEasing.h"

#include <cmath>

namespace qh {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Named {
    const char* name;
    KeyframeEasing::Curve curve;
};

constexpr Named kNames[] = {
    {"linear", KeyframeEasing::Curve::Linear},
    {"instant", KeyframeEasing::Curve::Instant},
    {"in", KeyframeEasing::Curve::In},
    {"out", KeyframeEasing::Curve::Out},
    {"inOut", KeyframeEasing::Curve::InOut},
    {"sineIn", KeyframeEasing::Curve::SineIn},
    {"sineOut", KeyframeEasing::Curve::SineOut},
    {"sineInOut", KeyframeEasing::Curve::SineInOut},
    {"backIn", KeyframeEasing::Curve::BackIn},
    {"backOut", KeyframeEasing::Curve::BackOut},
    {"backInOut", KeyframeEasing::Curve::BackInOut},
    {"bounceIn", KeyframeEasing::Curve::BounceIn},
    {"bounceOut", KeyframeEasing::Curve::BounceOut},
    {"bounceInOut", KeyframeEasing::Curve::BounceInOut},
    {"elasticIn", KeyframeEasing::Curve::ElasticIn},
    {"elasticOut", KeyframeEasing::Curve::ElasticOut},
    {"elasticInOut", KeyframeEasing::Curve::ElasticInOut},
    {"expoIn", KeyframeEasing::Curve::ExpoIn},
    {"expoOut", KeyframeEasing::Curve::ExpoOut},
    {"expoInOut", KeyframeEasing::Curve::ExpoInOut},
};

float bounceOut(float t) {
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float backIn(float t) {
    constexpr float s = 1.70158f;
    return t * t * ((s + 1) * t - s);
}

float elasticOut(float t, float period) {
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
}

float expoIn(float t) {
    return std::pow(2.0f, 10 * (t - 1)) - 0.0009765625f * (1 - t);
}

// In-out from an in-curve: the first half runs it, the second mirrors it.
template <typename In> float inOut(float t, In in) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

} // namespace

KeyframeEasing::KeyframeEasing(Curve curve, float rate) : curve_(curve), rate_(rate) {}

std::optional<KeyframeEasing> KeyframeEasing::fromName(const std::string& name, float rate) {
    for (const Named& n : kNames) {
        if (name == n.name) {
            bool elastic =
                n.curve == Curve::ElasticIn || n.curve == Curve::ElasticOut || n.curve == Curve::ElasticInOut;
            if (rate <= 0)
                rate = elastic ? kDefaultPeriod : kDefaultRate;
            return KeyframeEasing(n.curve, rate);
        }
    }
    return std::nullopt;
}

const char* KeyframeEasing::knownNames() {
    return "linear, instant, in, out, inOut, sineIn, sineOut, sineInOut, backIn, backOut, backInOut, "
           "bounceIn, "
           "bounceOut, bounceInOut, elasticIn, elasticOut, elasticInOut, expoIn, expoOut, expoInOut";
}

float KeyframeEasing::apply(float t) const {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    const float rate = rate_;
    auto power = [rate](float x) { return std::pow(x, rate); };
    auto sineIn = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto bounceIn = [](float x) { return 1 - bounceOut(1 - x); };
    auto elasticIn = [rate](float x) { return 1 - elasticOut(1 - x, rate); };
    switch (curve_) {
    case Curve::Linear:
        return t;
    case Curve::Instant:
        return 0;
    case Curve::In:
        return power(t);
    case Curve::Out:
        return 1 - power(1 - t);
    case Curve::InOut:
        return inOut(t, power);
    case Curve::SineIn:
        return sineIn(t);
    case Curve::SineOut:
        return std::sin(t * kPi / 2);
    case Curve::SineInOut:
        return -0.5f * (std::cos(kPi * t) - 1);
    case Curve::BackIn:
        return backIn(t);
    case Curve::BackOut:
        return 1 - backIn(1 - t);
    case Curve::BackInOut:
        return inOut(t, backIn);
    case Curve::BounceIn:
        return bounceIn(t);
    case Curve::BounceOut:
        return bounceOut(t);
    case Curve::BounceInOut:
        return inOut(t, bounceIn);
    case Curve::ElasticIn:
        return elasticIn(t);
    case Curve::ElasticOut:
        return elasticOut(t, rate);
    case Curve::ElasticInOut:
        return inOut(t, elasticIn);
    case Curve::ExpoIn:
        return expoIn(t);
    case Curve::ExpoOut:
        return 1 - expoIn(1 - t);
    case Curve::ExpoInOut:
        return inOut(t, expoIn);
    }
    return t;
}

} // namespace qh
