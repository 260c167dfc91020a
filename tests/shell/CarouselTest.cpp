#include "Classes/shell/Carousel.h"

#include <gtest/gtest.h>

#include <array>

namespace qh {
namespace {

TEST(CarouselTest, TurnsLayTheSlotsOutForTheSlideAndWrapBothWays) {
    const struct {
        int first;
        bool forward;
        std::array<int, Carousel::kSlotCount> slots;
    } cases[] = {
        // Turning back, the last slot takes the entry before the first.
        {0, true, {0, 1, 2, 3}},  {0, false, {0, 1, 2, 4}}, {3, true, {3, 4, 0, 1}},
        {4, false, {4, 0, 1, 3}}, {-1, true, {4, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        for (int slot = 0; slot < Carousel::kSlotCount; ++slot)
            EXPECT_EQ(Carousel::slotEntry(c.first, slot, c.forward, 5), c.slots[slot])
                << "first " << c.first << (c.forward ? " forward" : " back") << " slot " << slot;
    }
    EXPECT_EQ(Carousel::turn(4, true, 5), 0);
    EXPECT_EQ(Carousel::turn(0, false, 5), 4);
    EXPECT_EQ(Carousel::centre(4, 5), 0);
    EXPECT_EQ(Carousel::wrap(-6, 5), 4);
}

} // namespace
} // namespace qh
