// A pet's life cycle: the born egg hatches on the first tick past 1.5 s, each
// flip-book turns one picture a tick and lasts half a second at the least,
// hearts grow a young pet, and the stage, the bubble, the badge and the saved
// keys follow the profile.
#include <algorithm>

#include "Classes/pets/BornEffect.h"
#include "Classes/pets/GrowEffect.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "pets/PetsFixture.h"

namespace qh {
namespace {

// The tests write a profile through the fixture, build a pet from it, drive it with ticks or host
// frames, and check what it shows, returns or saves. The profile comes first because a pet's stage
// is settled from it when it is built. A tick is one host frame followed by the pet's own step of
// dt, and its result reports a finished hatch or growth. Tests that loop over cases call restart()
// for each one; it replaces the host, store and layer, so a pet pointer must not be used past its
// case.
constexpr int kJingXiGui = 1; // 20 hearts to grow

using PetTest = PetsTest;

// The rows pin the exact tick of the result. The last row has five ticks for five turns at one a
// tick, so the 1.6 s tick that starts the book must also make the first turn, and the result comes
// on the fourth tick of 0.3.
TEST_F(PetTest, BornEggHatchesOnTheFirstTickPastItsDelayOnePictureATick) {
    const struct {
        const char* what;
        std::vector<float> dts;
        std::vector<int> results;
    } cases[] = {
        {"1.5 s exactly is not past the delay", {1.5f}, {0}},
        {"1.5 s in ticks of 0.5", {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        // The hatching tick starts the book; five pictures need five turns of 0.1 s each.
        {"a hundredth past, then ticks of 0.1", {1.5f, 0.01f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0, 0, 0, 0, 0, 0, 1}},
        {"ticks of 0.3 turn one picture each", {1.6f, 0.3f, 0.3f, 0.3f, 0.3f}, {0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        player().setPetBorn(kJingXiGui, true);
        Pet* pet = build(kJingXiGui);
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(ticks(*pet, c.dts), c.results);
        // The limit is strict. Three ticks of 0.5 add up to exactly 1.5 in binary floating point,
        // so the second row stays an egg without any tolerance.
        const bool started = pet->getElapsed() > Pet::kHatchDelay;
        // The start of the hatching moves the pet from the born key to the having key. The having
        // key needs a fallback of 0, since an egg that has not started may never have had it
        // written.
        EXPECT_EQ(stored("born_petelementid_1"), started ? 0 : 1);
        EXPECT_EQ(stored("having_petelementid_1", 0), started ? 1 : 0);
        const bool hatched = c.results.back() == Pet::kHatched;
        EXPECT_EQ(pet->getLifeStatus(), hatched ? Pet::kYoung : Pet::kEgg);
        // The book exists only between the start and the end of the hatching, so null is right
        // both before and after.
        EXPECT_EQ(pet->getBornEffect() == nullptr, !started || hatched);
        EXPECT_EQ(timesPlayed(SoundEffect::kPetGrows), started ? 1 : 0);
        if (!hatched) continue;
        // The young pet's first bubble, hidden while it is not selected, and its movement.
        ASSERT_NE(pet->getTip(), nullptr);
        EXPECT_EQ(pet->getTip()->getPictureName(), "talk/talk_32.png");
        EXPECT_FALSE(pet->getTip()->isVisible());
        EXPECT_EQ(pet->getArmature()->getAnimation()->getCurrentMovementID(), "jxgnaizui");
        EXPECT_FALSE(pet->getEgg()->isVisible());
        // A hatched egg never hatches again.
        EXPECT_EQ(ticks(*pet, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}), std::vector<int>(6, 0));
    }
}

TEST_F(PetTest, EachFlipBookShowsOnePictureAtATimeForHalfASecondAtTheLeast) {
    // The steps fall on both sides of a picture's 0.1 s. At 0.099 five ticks make only 0.495 s, so
    // a sixth is needed; at 0.3 the one-picture limit stretches the book well past half a second.
    for (float dt : {1.0f / 60, 0.02f, 0.099f, 0.3f}) {
        SCOPED_TRACE(dt);
        for (bool born : {true, false}) {
            SCOPED_TRACE(born ? "hatch" : "growth");
            restart();
            if (born) {
                player().setPetBorn(kJingXiGui, true);
            } else {
                // One heart short of full, so that the single heart added below starts the growth.
                own(kJingXiGui, full(kJingXiGui) - 1);
            }
            Pet* pet = build(kJingXiGui);
            ASSERT_NE(pet, nullptr);
            if (born) {
                // A tick of exactly the delay leaves the egg on the edge. Whatever dt follows then
                // starts the book, and the time summed below begins with that tick.
                ASSERT_EQ(tick(*pet, Pet::kHatchDelay), Pet::kNothing); // the next tick hatches
            } else {
                ASSERT_TRUE(pet->addHeart(1, 1));
            }
            const int pictures = born ? BornEffect::kFrameCount : GrowEffect::kFrameCount;
            const int done = born ? Pet::kHatched : Pet::kGrewUp;
            float lasted = 0;
            int turns = 0, result = 0, lastIndex = 0;
            // The bound ends the loop for a pet that never reports a result; at 1/60 s it still
            // allows more than 16 s.
            for (int i = 0; i < 1000 && result == 0; ++i) {
                result = tick(*pet, dt);
                lasted += dt;
                // The book is fetched again after each tick because the pet drops it when it ends;
                // the null then leaves the loop with the result already set. The cast gives both
                // branches of the conditional a common pointer type.
                FlipBookEffect* book = born ? static_cast<FlipBookEffect*>(pet->getBornEffect()) : pet->getGrowEffect();
                if (!book) break;
                const auto& frames = book->getFrames();
                EXPECT_EQ(std::count_if(frames.begin(), frames.end(), [](const auto& f) { return f->isVisible(); }), 1);
                EXPECT_LE(book->getFrameIndex() - lastIndex, 1);
                turns += book->getFrameIndex() != lastIndex;
                lastIndex = book->getFrameIndex();
            }
            EXPECT_EQ(result, done);
            // The first picture is showing when the book opens, so n pictures make n - 1 changes.
            EXPECT_EQ(turns, pictures - 1);
            // The tolerance covers rounding in the sum of many small floats, such as thirty steps
            // of 1/60.
            EXPECT_GE(lasted, 0.5f - 1e-4f);
        }
    }
}

// Growth starts inside addHeart, which returns true for it, but the stage changes only when the
// flip-book ends. The count passed is not what decides: 17 + 3 reaches 20 and grows, while 10 + 3
// stops at 13 and does not.
TEST_F(PetTest, HeartsThatFillAYoungPetGrowIt) {
    const struct {
        int hearts, count, kind;
        bool grows;
        const char* particles;
    } cases[] = {
        {17, 1, 1, false, "particle/jiaaixin/jiaaixin.plist"},
        {17, 3, 2, true, "particle/jiaaixin/jiaaixin.plist"},
        {19, 3, 0, true, "particle/yinfu/yinfu.plist"}, // capped at the full 20
        {10, 3, 0, false, "particle/yinfu/yinfu.plist"},
    };
    for (const auto& c : cases) {
        // Hearts and count packed into one number name the row: 17 and 3 give 1703.
        SCOPED_TRACE(c.hearts * 100 + c.count);
        restart();
        own(kJingXiGui, c.hearts);
        Pet* pet = build(kJingXiGui);
        ASSERT_NE(pet, nullptr);
        // Only a selected pet shows its bubble; without this the visibility checks below would see
        // it hidden in all rows.
        pet->setBeSelected(true);
        Sprite* bubble = pet->getTip();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getPictureName(), "talk/talk_32.png");
        EXPECT_EQ(pet->addHeart(c.count, c.kind), c.grows);
        // The saved number is capped too: 19 + 3 is stored as 20, not 22.
        EXPECT_EQ(stored("num_petheartid_1"), std::min(c.hearts + c.count, full(kJingXiGui)));
        ASSERT_NE(pet->getHeartEffect(), nullptr);
        EXPECT_EQ(pet->getHeartEffect()->getParent(), pet);
        EXPECT_EQ(pet->getHeartEffect()->getPosition(), Vec2(0, 60));
        EXPECT_EQ(pet->getHeartEffect()->getLocalZOrder(), 1000); // over the pet and its badge
        EXPECT_EQ(pet->getHeartEffect()->getFile(), c.particles);
        EXPECT_EQ(timesPlayed(SoundEffect::kPetGrows), c.grows ? 1 : 0);
        EXPECT_EQ(pet->getGrowEffect() != nullptr, c.grows);
        // The bubble is hidden while the growth plays and comes back when it is over.
        EXPECT_EQ(bubble->isVisible(), !c.grows);
        int result = 0;
        // Up to two seconds of frames, cut short by the first result. A row that does not grow
        // runs all 120 and must report nothing throughout.
        for (int i = 0; i < 120 && result == 0; ++i) result = tick(*pet, 1.0f / 60);
        EXPECT_EQ(result, c.grows ? Pet::kGrewUp : Pet::kNothing);
        EXPECT_EQ(pet->getLifeStatus(), c.grows ? Pet::kGrown : Pet::kYoung);
        EXPECT_EQ(pet->getArmature()->getScale(), c.grows ? 0.9f : 0.7f);
        EXPECT_EQ(pet->getArmature()->getAnimation()->getCurrentMovementID(), c.grows ? "jxgmaimeng" : "jxgnaizui");
        // The same bubble takes the grown picture; no second one is made.
        EXPECT_EQ(pet->getTip(), bubble);
        EXPECT_EQ(bubble->getPictureName(), c.grows ? "talk/talk_28.png" : "talk/talk_32.png");
        EXPECT_TRUE(bubble->isVisible());
    }
}

// The hearts go from 1 to 5, far below the full 20, so no growth mixes with the particles.
TEST_F(PetTest, ASecondHeartGainTakesTheFirstParticlesAway) {
    own(kJingXiGui, 1);
    Pet* pet = build(kJingXiGui);
    ASSERT_NE(pet, nullptr);
    pet->addHeart(1, 1);
    // The reference keeps the first particles alive after the pet lets go of them. A plain pointer
    // could dangle, or match a new system made at the same address.
    RefPtr<ParticleSystem> first = pet->getHeartEffect();
    pet->addHeart(3, 0);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NE(pet->getHeartEffect(), first.get());
    EXPECT_EQ(std::count_if(pet->getChildren().begin(), pet->getChildren().end(),
                            [](Node* n) { return std::string(n->className()) == "ParticleSystem"; }),
              1);
}

// Ownership and hearts decide the stage; being born without being owned is still an egg. The badge
// needs a full pet whose own element is the saved one, so 19 hearts with 1 saved show none.
TEST_F(PetTest, TheStageFollowsTheProfile) {
    const struct {
        const char* what;
        bool owned, born;
        int hearts;
        int cheering;
        PetLifeStatus status;
        bool badge;
    } cases[] = {
        {"not owned", false, false, 0, -1, Pet::kEgg, false},
        {"born, not yet hatched", false, true, 0, -1, Pet::kEgg, false},
        {"owned, below full", true, false, 19, -1, Pet::kYoung, false},
        {"owned, below full, saved as cheering", true, false, 19, 1, Pet::kYoung, false},
        {"owned, full", true, false, 20, -1, Pet::kGrown, false},
        {"owned, full, another pet cheering", true, false, 20, 4, Pet::kGrown, false},
        {"owned, full, cheering", true, false, 20, 1, Pet::kGrown, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (c.owned) own(kJingXiGui, c.hearts);
        player().setPetBorn(kJingXiGui, c.born);
        player().setSelectPet(c.cheering);
        Pet* pet = build(kJingXiGui);
        ASSERT_NE(pet, nullptr);
        const bool egg = c.status == Pet::kEgg;
        EXPECT_EQ(pet->getLifeStatus(), c.status);
        EXPECT_FALSE(pet->isBeSelected());
        EXPECT_EQ(pet->getEgg()->isVisible(), egg);
        EXPECT_EQ(pet->getArmature()->isVisible(), !egg);
        EXPECT_EQ(pet->getIsCheer(), c.badge);
        // Building a pet leaves the saved choice as it was, even for a young pet that is saved as
        // cheering but shows no badge.
        EXPECT_EQ(stored("selected_pet"), c.cheering);
        // Not selected: a young or grown pet's bubble is made but hidden; an egg has none.
        EXPECT_EQ(pet->getTip() != nullptr, !egg);
        if (pet->getTip()) { EXPECT_FALSE(pet->getTip()->isVisible()); }
        if (egg) {
            // An egg takes its size from its picture, while the other stages are measured from the
            // armature and only need to be positive.
            EXPECT_EQ(Size(pet->getWidth(), pet->getHeight()), pet->getEgg()->getContentSize());
        } else {
            EXPECT_EQ(pet->getArmature()->getAnimation()->getCurrentMovementID(),
                      c.status == Pet::kYoung ? "jxgnaizui" : "jxgmaimeng");
            EXPECT_GT(pet->getWidth(), 0);
            EXPECT_GT(pet->getHeight(), 0);
        }
    }
}

TEST_F(PetTest, TheBadgeSavesTheCheeringPetOnlyWhenItChanges) {
    const struct {
        bool cheering;
        bool cheer;
        int savedBefore, savedAfter, writes;
    } cases[] = {
        {false, true, -1, 1, 1},
        {true, true, 1, 1, 0},
        {true, false, 1, -1, 1},
        {false, false, 4, 4, 0}, // a hidden badge leaves another pet's cheering alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cheering * 10 + c.cheer);
        restart();
        own(kJingXiGui, full(kJingXiGui));
        // The badge is set up through the profile, not through setIsCheer, so that the call below
        // is the first one the pet gets.
        player().setSelectPet(c.cheering ? kJingXiGui : c.savedBefore);
        Pet* pet = build(kJingXiGui);
        ASSERT_NE(pet, nullptr);
        ASSERT_EQ(pet->getIsCheer(), c.cheering);
        // Setting up the profile has already written to the store; clearing the record leaves only
        // the writes of setIsCheer to count.
        store().events.clear();
        pet->setIsCheer(c.cheer);
        EXPECT_EQ(pet->getIsCheer(), c.cheer);
        EXPECT_EQ(player().getSelectPet(), c.savedAfter);
        EXPECT_EQ(stored("selected_pet"), c.savedAfter);
        EXPECT_EQ(store().count("selected_pet"), c.writes);
    }
}

TEST_F(PetTest, SelectionShowsTheBubbleAndMakesAnEggHop) {
    own(kJingXiGui, 5);
    Pet* young = build(kJingXiGui);
    ASSERT_NE(young, nullptr);
    young->setBeSelected(true);
    EXPECT_TRUE(young->getTip()->isVisible());
    // Lets the selection run for some frames, so that deselecting is checked on a pet already in
    // motion: it must keep playing its usual movement.
    host().step(20);
    young->setBeSelected(false);
    EXPECT_FALSE(young->getTip()->isVisible());
    EXPECT_TRUE(young->getArmature()->getAnimation()->isPlaying());
    EXPECT_EQ(young->getArmature()->getAnimation()->getCurrentMovementID(), "jxgnaizui");

    // Nothing is stored for element 3, so it is built as an egg.
    Pet* egg = build(3);
    ASSERT_NE(egg, nullptr);
    Sprite* shell = egg->getEgg();
    egg->setBeSelected(true);
    float highest = 0;
    int landings = 0;
    for (int frame = 1; frame <= 37; ++frame) { // the hop starts on the first frame; two of 0.3 s follow
        host().step(1);
        highest = std::max(highest, shell->getPositionY());
        EXPECT_EQ(shell->getPositionX(), 0);
        // The first frame is left out because the shell is still on the ground there. Each hop
        // takes 18 frames at 60 a second, so the landings fall on frames 19 and 37.
        landings += frame > 1 && std::abs(shell->getPositionY()) < 0.5f;
    }
    EXPECT_NEAR(highest, egg->getHeight() / 4, 0.5f);
    EXPECT_EQ(landings, 2);
    host().step(5); // mid-jump
    ASSERT_GT(shell->getPositionY(), 1);
    egg->setBeSelected(false);
    // Deselecting puts the shell down at once, with no frame in between; the ten frames after it
    // show that no leftover action lifts it again.
    EXPECT_EQ(shell->getPosition(), Vec2(0, 0));
    host().step(10);
    EXPECT_EQ(shell->getPosition(), Vec2(0, 0));
    EXPECT_EQ(shell->getNumberOfRunningActions(), 0);
}

} // namespace
} // namespace qh
