/*
 * Checks the static geometry and calendar helpers of Global against small tables of inputs and
 * expected answers, with no game state set up first. The tables lean on the boundaries: points
 * exactly on an edge, angles at the end of a range, a count of zero. Angles are in degrees,
 * measured at the centre from the x axis.
 */
#include "Classes/shell/Global.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qh {
namespace {

// A point on an edge is outside: (10, 40) lies on the left edge and fails, while (10.001, 59.999)
// is just within two edges and passes.
TEST(GlobalGeometryTest, PointInRectangleIsStrict) {
    const Rect rect(10, 20, 30, 40); // x 10..40, y 20..60
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {
        {25, 40, true},  {10, 40, false},        {40, 40, false}, {25, 20, false},
        {25, 60, false}, {10.001, 59.999, true}, {5, 40, false},  {25, 61, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Global::isInRect(rect, c.x, c.y), c.inside) << c.x << "," << c.y;
}

// The distance must be less than the radius. From (0, 0) to (3, 4) it is exactly 5, so radius 5
// fails and 5.001 passes; with radius 0 not even the centre is inside.
TEST(GlobalGeometryTest, PointInCircleIsStrict) {
    struct Case {
        double x1, y1, x2, y2, radius;
        bool inside;
    } cases[] = {
        {0, 0, 3, 4, 5, false},  {0, 0, 3, 4, 5.001, true}, {0, 0, 0, 0, 0, false},
        {1, 1, 1, 1, 0.5, true}, {-2, -2, 2, 2, 5, false},  {-2, -2, 1, 1, 5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Global::isInCircle(c.x1, c.y1, c.x2, c.y2, c.radius), c.inside)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " r " << c.radius;
    }
}

// Negative angles are raised by full turns, -450 + 720 = 270, but 400 stays 400, so a caller
// cannot count on a result below 360.
TEST(GlobalGeometryTest, AnglesAreTurnedIntoZeroTo360) {
    const std::pair<double, double> cases[] = {{-90, 270}, {-450, 270}, {400, 400}, {0, 0}, {-360, 0}, {359, 359}};
    for (auto [in, out] : cases) {
        double angle = in;
        Global::changeAngleAtan2To360(&angle);
        EXPECT_DOUBLE_EQ(angle, out) << in;
    }
}

// The first value is the starting answer whatever the count, so getMax with a count of 0 gives 4
// and the array must hold at least one value.
TEST(GlobalGeometryTest, MinAndMaxReadFromTheFirstValue) {
    const double values[] = {4, -1, 7, -1, 7};
    EXPECT_EQ(Global::getMin(values, 5), -1);
    EXPECT_EQ(Global::getMax(values, 5), 7);
    EXPECT_EQ(Global::getMin(values, 1), 4);
    EXPECT_EQ(Global::getMax(values, 0), 4);
    EXPECT_EQ(Global::getMax(values + 1, 2), 7);
}

TEST(GlobalGeometryTest, RectangleOverlapsASectorByItsAngularExtent) {
    // Straight above the centre at (0, 0): corners at 80 and 100 degrees.
    const double h = 100;
    // w is about 17.63. The upper corners, at height 150, fall between the angles of the lower
    // two, which therefore bound the extent.
    const double w = h * std::tan(10 * 3.1415926 / 180);
    const Rect above(-w, h, 2 * w, 50);
    // The high angle computed the way the sector test computes it (pi as 3.1415926).
    const double high = std::atan2(above.minY() - 0.0, above.minX() - 0.0) * 180 / 3.1415926;
    // To the right, straddling the centre's height: corners near 0 and near 360.
    const Rect right(100, -10, 50, 20);
    // A range that merely starts at the high angle does not overlap. For the rectangle on the
    // right the corners lie at about 5.7 and 354.3 degrees and the extent is everything between,
    // so 90 to 180 overlaps and 359.9 to 359.95 does not.
    struct Case {
        const char* name;
        Rect rect;
        double start, end;
        bool overlaps;
    } cases[] = {
        {"start inside", above, 90, 120, true},
        {"start below, end above low", above, 60, 85, true},
        {"start at high", above, high, 120, false},
        {"range covers it", above, 70, 110, true},
        {"range below", above, 20, 60, false},
        {"range beyond", above, 130, 170, false},
        {"end inside only", above, 40, 95, true},
        {"right: whole circle", right, 90, 180, true},
        {"right: just under 360", right, 359.9, 359.95, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Global::intersectCCRectWithSector(c.rect, 0, 0, c.start, c.end), c.overlaps) << c.name;
        // The corner form gives the same answer for the same rectangle.
        EXPECT_EQ(Global::intersectCCRectWithSector(c.rect.minX(), c.rect.minY(), c.rect.maxX(), c.rect.maxY(), 0, 0,
                                                    c.start, c.end),
                  c.overlaps)
            << c.name << " (corners)";
    }
}

TEST(GlobalGeometryTest, SectorTestIgnoresDistanceAndDoesNotWrap) {
    const Rect far(-10, 10000, 20, 20); // far above, tiny extent around 90 degrees
    EXPECT_TRUE(Global::intersectCCRectWithSector(far, 0, 0, 89, 91));
    // A range written across 0/360 is not wrapped.
    const Rect justAboveRight(100, 1, 10, 10); // a few degrees above the x axis
    // The corners lie between about 0.5 and 6.3 degrees. A caller with a range across 0 has to ask
    // for the part from 0 on its own, as the next line does.
    EXPECT_FALSE(Global::intersectCCRectWithSector(justAboveRight, 0, 0, 350, 10));
    EXPECT_TRUE(Global::intersectCCRectWithSector(justAboveRight, 0, 0, 0, 10));
}

// A century is a leap year only when 400 divides it: 2000 and 2400 are, 1900 and 2100 are not.
TEST(GlobalGeometryTest, LeapYears) {
    const std::pair<int, bool> cases[] = {{2000, true},  {1900, false}, {2016, true},
                                          {2015, false}, {2100, false}, {2400, true}};
    for (auto [year, leap] : cases) EXPECT_EQ(Global::isLeapYear(year), leap) << year;
}

} // namespace
} // namespace qh
