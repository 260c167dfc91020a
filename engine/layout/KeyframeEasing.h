// The easing of a keyframe: the curve that carries a track from one keyframe's
// value to the next. A small fixed set, named in layout files by the names below.
#pragma once

#include <optional>
#include <string>

namespace qh {

class KeyframeEasing {
public:
    enum class Curve {
        Linear,
        Instant, // holds the start value until the next keyframe's time
        In,      // t^rate
        Out,
        InOut,
        SineIn,
        SineOut,
        SineInOut,
        BackIn,
        BackOut,
        BackInOut,
        BounceIn,
        BounceOut,
        BounceInOut,
        ElasticIn,
        ElasticOut,
        ElasticInOut,
        ExpoIn,
        ExpoOut,
        ExpoInOut,
    };

    /// Default power of In/Out/InOut.
    static constexpr float kDefaultRate = 2.0f;
    /// Default period of the elastic curves, in fractions of the segment.
    static constexpr float kDefaultPeriod = 0.3f;

    KeyframeEasing() = default;
    /// rate: the power of In/Out/InOut, the period of the elastic curves; unused by the others.
    KeyframeEasing(Curve curve, float rate);

    /// The easing named in a layout ("linear", "inOut", "bounceOut", ...), or nothing for an unknown name.
    /// A rate of 0 or less takes the curve's default.
    static std::optional<KeyframeEasing> fromName(const std::string& name, float rate = 0);
    /// Every name fromName knows, for error lines and the format page.
    static const char* knownNames();

    /// Eased progress for t in [0, 1]; exactly 0 at 0 and 1 at 1 (back and elastic overshoot in between).
    float apply(float t) const;
    Curve curve() const { return curve_; }
    float rate() const { return rate_; }

private:
    Curve curve_ = Curve::Linear;
    float rate_ = kDefaultRate;
};

} // namespace qh
