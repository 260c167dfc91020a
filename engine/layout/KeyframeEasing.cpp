/*
 * Turns a curve name from a layout into an easing and maps a segment's linear progress through it.
 * One table serves both steps: fromName searches it by name and settles the rate, and apply
 * searches it by curve and calls that row's function with the stored rate.
 */
#include "engine/layout/KeyframeEasing.h"

#include "engine/actions/Easing.h"

namespace qh {

namespace {

// One row a curve: its name in layout files and its maths (the action easings' curves).
struct Row {
    const char* name;
    KeyframeEasing::Curve curve;
    // One signature for all rows: curves that take no rate are wrapped in a lambda that drops it.
    float (*apply)(float t, float rate);
};

// A new curve needs an enum value, a row here and its name in knownNames(), which is a separate
// hand-written list.
constexpr Row kRows[] = {
    {"linear", KeyframeEasing::Curve::Linear, [](float t, float) { return t; }},
    {"instant", KeyframeEasing::Curve::Instant, [](float, float) { return 0.0f; }},
    {"in", KeyframeEasing::Curve::In, Easing::in},
    {"out", KeyframeEasing::Curve::Out, Easing::out},
    {"inOut", KeyframeEasing::Curve::InOut, Easing::inOut},
    {"sineIn", KeyframeEasing::Curve::SineIn, [](float t, float) { return Easing::sineIn(t); }},
    {"sineOut", KeyframeEasing::Curve::SineOut, [](float t, float) { return Easing::sineOut(t); }},
    {"sineInOut", KeyframeEasing::Curve::SineInOut, [](float t, float) { return Easing::sineInOut(t); }},
    {"backIn", KeyframeEasing::Curve::BackIn, [](float t, float) { return Easing::backIn(t); }},
    {"backOut", KeyframeEasing::Curve::BackOut, [](float t, float) { return Easing::backOut(t); }},
    {"backInOut", KeyframeEasing::Curve::BackInOut, [](float t, float) { return Easing::backInOut(t); }},
    {"bounceIn", KeyframeEasing::Curve::BounceIn, [](float t, float) { return Easing::bounceIn(t); }},
    {"bounceOut", KeyframeEasing::Curve::BounceOut, [](float t, float) { return Easing::bounceOut(t); }},
    {"bounceInOut", KeyframeEasing::Curve::BounceInOut, [](float t, float) { return Easing::bounceInOut(t); }},
    {"elasticIn", KeyframeEasing::Curve::ElasticIn, Easing::elasticIn},
    {"elasticOut", KeyframeEasing::Curve::ElasticOut, Easing::elasticOut},
    {"elasticInOut", KeyframeEasing::Curve::ElasticInOut, Easing::elasticInOut},
    {"expoIn", KeyframeEasing::Curve::ExpoIn, [](float t, float) { return Easing::exponentialIn(t); }},
    {"expoOut", KeyframeEasing::Curve::ExpoOut, [](float t, float) { return Easing::exponentialOut(t); }},
    {"expoInOut", KeyframeEasing::Curve::ExpoInOut, [](float t, float) { return Easing::exponentialInOut(t); }},
};

// These curves read the rate as a period instead of a power, so they need a different default.
bool isElastic(KeyframeEasing::Curve c) {
    using C = KeyframeEasing::Curve;
    return c == C::ElasticIn || c == C::ElasticOut || c == C::ElasticInOut;
}

} // namespace

// Stores the rate as given; only fromName swaps a rate of 0 or less for a default.
KeyframeEasing::KeyframeEasing(Curve curve, float rate) : curve_(curve), rate_(rate) {}

std::optional<KeyframeEasing> KeyframeEasing::fromName(const std::string& name, float rate) {
    for (const Row& row : kRows) {
        if (name != row.name) continue;
        // With rate 0, "inOut" gets 2 and "elasticOut" gets 0.3, while "in" with rate 3 keeps 3.
        // Curves that ignore the rate store 2 as well.
        if (rate <= 0) rate = isElastic(row.curve) ? kDefaultPeriod : kDefaultRate;
        return KeyframeEasing(row.curve, rate);
    }
    return std::nullopt;
}

const char* KeyframeEasing::knownNames() {
    return "linear, instant, in, out, inOut, sineIn, sineOut, sineInOut, backIn, backOut, backInOut, "
           "bounceIn, bounceOut, bounceInOut, elasticIn, elasticOut, elasticInOut, expoIn, expoOut, expoInOut";
}

float KeyframeEasing::apply(float t) const {
    // The ends are settled here, not in the rows, and progress outside the segment is clamped.
    // "instant" depends on this: its row returns 0 throughout, so 0.99 gives 0 and the jump to 1
    // comes at t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    for (const Row& row : kRows) {
        if (row.curve == curve_) return row.apply(t, rate_);
    }
    // Reached only by a curve without a row, which then runs linearly.
    return t;
}

} // namespace qh
