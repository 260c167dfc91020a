// Easing curves: maps of progress t in [0, 1] with f(0) = 0 and f(1) = 1. The
// "out" curves mirror the "in" ones (out(t) = 1 - in(1 - t)); the "in-out"
// curves run the "in" curve over the first half and its mirror over the second.
#pragma once

namespace qh {

class Easing {
public:
    /// t to the power `rate` (rate > 1 starts slow).
    static float in(float t, float rate);
    /// Mirror of in: fast start, slow end.
    static float out(float t, float rate);
    /// in over the first half, out over the second.
    static float inOut(float t, float rate);
    /// Quarter cosine wave.
    static float sineIn(float t);
    /// Quarter sine wave.
    static float sineOut(float t);
    /// Half a cosine wave.
    static float sineInOut(float t);
    /// 2^(10 t), scaled to run from 0 to 1.
    static float exponentialIn(float t);
    /// Mirror of exponentialIn.
    static float exponentialOut(float t);
    /// exponentialIn, then its mirror.
    static float exponentialInOut(float t);
    /// Pulls back below 0 before going forward.
    static float backIn(float t);
    /// Goes past 1 before settling back.
    static float backOut(float t);
    /// Pulls back at the start and overshoots at the end.
    static float backInOut(float t);
    /// Bounces on 0 three times before rising to 1.
    static float bounceIn(float t);
    /// Falls to 1 and bounces on it three times.
    static float bounceOut(float t);
    /// Bounces on the start, then on the end.
    static float bounceInOut(float t);
    /// A growing spring wobble; `period` is the oscillation period in units of t (0.3 is usual).
    static float elasticIn(float t, float period);
    /// Mirror of elasticIn: overshoots and wobbles down onto 1.
    static float elasticOut(float t, float period);
    /// elasticIn, then its mirror.
    static float elasticInOut(float t, float period);
};

} // namespace qh
