/*
 * Checks reference counting with and without the autorelease pool, by counting destructor calls. A
 * new object starts with one reference; autoreleasing hands that one to the pool, which gives it
 * up at the next drain.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace qh {
namespace {

// Counts its own destruction in an integer outside itself, which can still be read afterwards.
struct Probe : Ref {
    explicit Probe(int* deaths) : deaths(deaths) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};

TEST(RefTest, PoolFreesUnretainedAndKeepsRetained) {
    int deaths = 0;
    Probe* loose = makeAutoreleased<Probe>(&deaths);
    Probe* kept = makeAutoreleased<Probe>(&deaths);
    // Raises the count to 2; the drain takes it back to 1, so this object outlives the loose one.
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::current().contains(loose));
    AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

// The chain dies inside the first drain and only then autoreleases the inner probe. The pool is
// changed while it is being emptied, and the newcomer must be left for the second drain.
TEST(RefTest, ObjectAutoreleasedDuringDrainWaitsForNextDrain) {
    int deaths = 0;
    struct Chain : Ref {
        Chain(Probe* next) : next(next) {}
        ~Chain() override { next->autorelease(); }
        Probe* next;
    };
    Probe* inner = new Probe(&deaths);
    makeAutoreleased<Chain>(inner);
    AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 0);
    AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, WeakRefReadsNullAfterDeath) {
    int deaths = 0;
    Probe* p = new Probe(&deaths);
    WeakRef<Probe> weak(p);
    // A copy must follow the object by itself, so both read null after its death.
    WeakRef<Probe> copy = weak;
    EXPECT_EQ(copy.get(), p);
    p->release();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(copy);
}

TEST(RefTest, RefPtrHoldsAReference) {
    int deaths = 0;
    Probe* p = makeAutoreleased<Probe>(&deaths);
    {
        RefPtr<Probe> held(p);
        // The drain drops the pool's reference, so only the RefPtr keeps the probe alive until the
        // block ends.
        AutoreleasePool::current().drain();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, AdoptTakesOverTheFirstReference) {
    int deaths = 0;
    {
        // Adopting adds no reference of its own: the count stays 1, and without a pool entry the
        // probe dies with its owner.
        RefPtr<Probe> owner = RefPtr<Probe>::adopt(new Probe(&deaths));
        EXPECT_EQ(owner->referenceCount(), 1);
        EXPECT_FALSE(AutoreleasePool::current().contains(owner.get()));
    }
    EXPECT_EQ(deaths, 1);
}

} // namespace
} // namespace qh
