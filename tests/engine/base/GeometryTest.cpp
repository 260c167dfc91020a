/*
 * Checks angle, rotation and length helpers of Vec2, and building a Rect around a centre, from
 * tables of inputs with worked results. Angles are in degrees and grow counter-clockwise with y
 * pointing up.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {
namespace {

TEST(GeometryTest, VectorAngleHelpers) {
    // Compared with a tolerance, because the sine and cosine of right angles don't come out as
    // exact zeros in floating point. For 45 degrees, (3, 4) becomes ((3 - 4) x 0.7071, (3 + 4) x
    // 0.7071), still of length 5.
    struct Case {
        const char* what;
        Vec2 got, want;
    } cases[] = {
        {"fromAngle 0", Vec2::fromAngle(0), {1, 0}},
        {"fromAngle 90 turns counter-clockwise", Vec2::fromAngle(90), {0, 1}},
        {"fromAngle -90", Vec2::fromAngle(-90), {0, -1}},
        {"fromAngle 450 wraps", Vec2::fromAngle(450), {0, 1}},
        {"rotated 90", Vec2(1, 0).rotated(90), {0, 1}},
        {"rotated 180", Vec2(2, 1).rotated(180), {-2, -1}},
        {"rotated -90", Vec2(0, 3).rotated(-90), {3, 0}},
        {"rotated 45 keeps the length", Vec2(3, 4).rotated(45), {-0.70710678f, 4.94974747f}},
        {"normalized", Vec2(3, 4).normalized(), {0.6f, 0.8f}},
        {"normalized negative", Vec2(-5, 0).normalized(), {-1, 0}},
        {"normalized zero stays zero", Vec2().normalized(), {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got.x, c.want.x, 1e-5) << c.what;
        EXPECT_NEAR(c.got.y, c.want.y, 1e-5) << c.what;
    }

    // Angles come back between -180 and 180: straight down is -90, not 270, and straight left is
    // 180. The zero vector has no direction and reads as 0.
    struct Scalar {
        const char* what;
        float got, want;
    } scalars[] = {
        {"length", Vec2(3, 4).length(), 5},
        {"length of a unit vector from an angle", Vec2::fromAngle(33).length(), 1},
        {"angle up", Vec2(0, 1).angle(), 90},
        {"angle left", Vec2(-1, 0).angle(), 180},
        {"angle down", Vec2(0, -2).angle(), -90},
        {"angle of the zero vector", Vec2().angle(), 0},
        {"angle of a rotated vector", Vec2(1, 0).rotated(30).angle(), 30},
    };
    for (const Scalar& s : scalars) EXPECT_NEAR(s.got, s.want, 1e-4) << s.what;
    // Dividing the zero vector by its own length would give NaN, which would then spread through
    // any position computed from it.
    EXPECT_FALSE(std::isnan(Vec2().normalized().x));
}

// The origin is the centre less half the size: 100 - 20 / 2 = 90 and 50 - 10 / 2 = 45. A zero size
// leaves the origin on the centre. These halves are exact in float, so no tolerance is needed.
TEST(GeometryTest, RectFromCentreAndSize) {
    struct Case {
        Vec2 centre;
        Size size;
        Rect want;
    } cases[] = {
        {{100, 50}, {20, 10}, {90, 45, 20, 10}},
        {{0, 0}, {3, 5}, {-1.5f, -2.5f, 3, 5}},
        {{7, 8}, {0, 0}, {7, 8, 0, 0}},
    };
    for (const Case& c : cases) {
        Rect r = Rect::fromCentre(c.centre, c.size);
        EXPECT_EQ(r, c.want);
        EXPECT_EQ(Vec2(r.midX(), r.midY()), c.centre);
    }
}

} // namespace
} // namespace qh
