/*
 * Checks the prop price and skill lookups by id, and that a challenge record copies by value.
 */
#include "Classes/shell/Prop.h"

#include "Classes/shell/ChallengeRecord_.h"

#include <gtest/gtest.h>

#include <memory>

namespace qh {
namespace {

// Ids 2 to 5 have a price, and id 5 costs 150 yet has skill 0, so a zero skill does not mean an
// unsold prop. The other ids tried, -1 included, must give 0 for both.
TEST(PropTest, PricesAndSkillsOfThePropsSoldForIngots) {
    struct Case {
        int propId;
        int price;
        int skill;
    } cases[] = {
        {2, 50, 1}, {3, 300, 2}, {4, 500, 3}, {5, 150, 0}, {0, 0, 0}, {1, 0, 0}, {6, 0, 0}, {13, 0, 0}, {-1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Prop::getPrice(c.propId), c.price) << c.propId;
        EXPECT_EQ(Prop::getSkillId(c.propId), c.skill) << c.propId;
    }
}

TEST(PropTest, ACopiedRecordKeepsItsNameAfterTheOriginalIsGone) {
    auto original = std::make_unique<ChallengeRecord_>(ChallengeRecord_{3, 5, 4200, 7, "Mei"});
    const ChallengeRecord_ copy(*original);
    // The source goes before the checks, so a copy that only pointed at its name would fail here.
    original.reset();
    EXPECT_EQ(copy.playerName, "Mei");
    EXPECT_EQ(copy.order, 3);
    EXPECT_EQ(copy.roleId, 5);
    EXPECT_EQ(copy.highestScore, 4200);
    EXPECT_EQ(copy.challengeLevel, 7);
    const ChallengeRecord_ blank;
    EXPECT_EQ(blank.playerName, "");
    EXPECT_EQ(blank.highestScore, 0);
}

} // namespace
} // namespace qh
