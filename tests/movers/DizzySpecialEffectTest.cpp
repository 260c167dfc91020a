#include "Classes/movers/DizzySpecialEffect.h"

#include "engine/scene/Sprite.h"
#include "movers/MoverFixture.h"

namespace qh {
namespace {

/// The cloud shown, or -1 for none.
int shown(const DizzySpecialEffect& e) {
    int index = -1;
    for (int i = 0; i < DizzySpecialEffect::kCloudCount; ++i) {
        if (!e.getCloud(i)->isVisible()) continue;
        EXPECT_EQ(index, -1) << "two clouds shown";
        index = i;
    }
    return index;
}

TEST_F(MoverTest, DizzyCloudsRunTheirFirstPassThenCycleWithoutCloudZero) {
    struct Span {
        int from, to, cloud;
    };
    constexpr Span spans[] = {{1, 9, 0},   {10, 19, 1},  {20, 29, 2}, {30, 30, -1}, {31, 40, 1},
                              {41, 50, 2}, {51, 51, -1}, {52, 61, 1}, {62, 71, 2},  {72, 72, -1}};
    DizzySpecialEffect* e = DizzySpecialEffect::create();
    EXPECT_EQ(shown(*e), 0);
    int step = 0;
    for (const Span& s : spans) {
        for (; step < s.to;) {
            const bool ended = e->doAction(1.0f / 60);
            ++step;
            EXPECT_EQ(ended, s.cloud == -1) << "step " << step;
            EXPECT_EQ(shown(*e), s.cloud) << "step " << step;
        }
    }
}

TEST_F(MoverTest, DizzyCloudsChangeOnceForALongStep) {
    DizzySpecialEffect* e = DizzySpecialEffect::create();
    // A full second is worth 60 steps, yet the clouds move on by one only, from 0 to 1.
    EXPECT_FALSE(e->doAction(1.0f));
    EXPECT_EQ(shown(*e), 1);
}

} // namespace
} // namespace qh
