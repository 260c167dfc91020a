/*
 * Exercises the bridge's reply queue and its callbacks without a real platform behind it. Replies
 * posted with postReply wait in the queue until dispatch, which hands them to the callbacks
 * registered under the same name; the fixture's recorder notes who got what, so a test can compare
 * whole delivery lists. Lifetime is the other theme: targets are reference counted, and tests free
 * them or remove their groups before and during a dispatch. The later tests send messages through
 * an endpoint, or with none set.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/bridge/Bridge.h"
#include "engine/bridge/ScriptedEndpoint.h"

namespace qh {
namespace {

// Counts its own destruction in an int that the test owns, so the number can still be read after
// the object is gone. A null counter means nobody is counting.
struct Target : Ref {
    explicit Target(int* deaths = nullptr) : deaths(deaths) {}
    ~Target() override {
        if (deaths) ++*deaths;
    }
    int* deaths;
};

struct Delivery {
    std::string who;
    Value value;
    bool operator==(const Delivery&) const = default;
};

class BridgeTest : public ::testing::Test {
protected:
    // The closure copies the name, so it outlives the argument, but it writes to the fixture's
    // list through this. It must not run after the fixture is destroyed.
    Bridge::Callback recorder(const std::string& who) {
        return [this, who](Ref*, const Value& v) { got.push_back({who, v}); };
    }
    Bridge bridge;
    std::vector<Delivery> got;
};

TEST_F(BridgeTest, RepliesArriveOnlyInsideDispatchAndOnce) {
    Target* t = new Target;
    Ref* seen = nullptr;
    bridge.registerCallback(
        "result", "shop",
        [&](Ref* target, const Value& v) {
            seen = target;
            got.push_back({"shop", v});
        },
        t);
    bridge.postReply("result", 7);
    // No callback listens for this name, yet the reply counts as pending until the next dispatch
    // takes it off the queue.
    bridge.postReply("other", 8);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(bridge.pendingReplies(), 2u);
    bridge.dispatch();
    EXPECT_EQ(got, (std::vector<Delivery>{{"shop", 7}}));
    EXPECT_EQ(seen, t);
    bridge.dispatch();
    EXPECT_EQ(got.size(), 1u);
    t->release();
}

TEST_F(BridgeTest, SeveralCallbacksUnderOneNameAllReceiveInOrder) {
    Target* a = new Target;
    Target* b = new Target;
    bridge.registerCallback("result", "g1", recorder("a"), a);
    bridge.registerCallback("result", "g2", recorder("b"), b);
    // A null target means the callback has none. It must not be mistaken for a target that was
    // freed, or this callback would be skipped.
    bridge.registerCallback("result", "g2", recorder("untargeted"), nullptr);
    bridge.postReply("result", "x");
    bridge.postReply("result", "y");
    bridge.dispatch();
    // Replies go in posting order, and within one reply the callbacks go in registration order, so
    // x reaches all three before y reaches the first.
    EXPECT_EQ(got, (std::vector<Delivery>{
                       {"a", "x"}, {"b", "x"}, {"untargeted", "x"}, {"a", "y"}, {"b", "y"}, {"untargeted", "y"}}));
    a->release();
    b->release();
}

TEST_F(BridgeTest, FreedTargetsAreSkippedAndTheirCallbacksDropped) {
    int deaths = 0;
    Target* gone = new Target(&deaths);
    Target* live = new Target(&deaths);
    bridge.registerCallback("result", "g", recorder("gone"), gone);
    bridge.registerCallback("result", "g", recorder("live"), live);
    gone->release();
    bridge.postReply("result", 1);
    bridge.dispatch();
    EXPECT_EQ(got, (std::vector<Delivery>{{"live", 1}}));
    // Two callbacks were registered; the dispatch that skipped the freed target also dropped its
    // entry, which leaves one.
    EXPECT_EQ(bridge.callbackCount(), 1u);
    live->release();
}

TEST_F(BridgeTest, TargetFreedByAnEarlierCallbackOfTheSameReplyIsSkipped) {
    int deaths = 0;
    Target* killer = new Target(&deaths);
    Target* victim = new Target(&deaths);
    // The victim is alive when the dispatch starts and dies before its turn. Liveness therefore
    // has to be checked right before a callback runs, not once for the whole reply.
    bridge.registerCallback(
        "result", "g", [&](Ref*, const Value&) { victim->release(); }, killer);
    bridge.registerCallback("result", "g", recorder("victim"), victim);
    bridge.postReply("result", 1);
    bridge.dispatch();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(deaths, 1);
    killer->release();
}

TEST_F(BridgeTest, TargetStaysAliveUntilItsOwnCallbackReturns) {
    int deaths = 0;
    Target* t = new Target(&deaths);
    // Starts at a value no count can have, so a callback that never ran would fail the check for
    // 0.
    int deathsInside = -1;
    bridge.registerCallback(
        "result", "g",
        [&](Ref* target, const Value&) {
            target->release(); // the last reference held outside the bridge
            // Reads the target after the test gave up its reference. This works only because the
            // bridge holds one of its own during the call.
            deathsInside = *static_cast<Target*>(target)->deaths;
        },
        t);
    bridge.postReply("result", 1);
    bridge.dispatch();
    EXPECT_EQ(deathsInside, 0);
    EXPECT_EQ(deaths, 1);
}

TEST_F(BridgeTest, RemovedGroupReceivesNothing) {
    Target* t = new Target;
    bridge.registerCallback("result", "shop", recorder("shop"), t);
    bridge.registerCallback("result", "pets", recorder("pets"), t);
    bridge.postReply("result", 1);
    // The reply is already queued here, so removal has to act on what is delivered later and not
    // just on replies posted afterwards.
    bridge.removeGroup("shop");
    bridge.dispatch();
    EXPECT_EQ(got, (std::vector<Delivery>{{"pets", 1}}));
    EXPECT_EQ(bridge.callbackCount(), 1u);
    t->release();
}

TEST_F(BridgeTest, GroupRemovedFromInsideItsOwnCallbackStopsLaterDeliveries) {
    Target* t = new Target;
    // Read after removeGroup: the function must not be freed under its own call.
    std::string captured(64, 'c');
    bridge.registerCallback(
        "result", "shop",
        [this, captured](Ref*, const Value& v) {
            bridge.removeGroup("shop");
            got.push_back({captured.substr(0, 4), v});
        },
        t);
    bridge.registerCallback("result", "shop", recorder("later"), t);
    bridge.registerCallback("result", "other", recorder("other"), t);
    bridge.postReply("result", 1);
    bridge.postReply("result", 2);
    bridge.dispatch();
    // Reply 1 runs the first callback, which removes its group, so "later" is skipped in that same
    // reply while "other" still gets it. Reply 2 finds only "other".
    EXPECT_EQ(got, (std::vector<Delivery>{{"cccc", 1}, {"other", 1}, {"other", 2}}));
    t->release();
}

TEST_F(BridgeTest, CallbackMayRegisterAndPostRepliesThatWaitForTheNextDispatch) {
    Target* t = new Target;
    bridge.registerCallback(
        "first", "g",
        [&](Ref* target, const Value&) {
            got.push_back({"first", 0});
            // Registering while the dispatch walks the callbacks must not upset that walk.
            bridge.registerCallback("second", "g", recorder("second"), target);
            bridge.postReply("second", 2);
        },
        t);
    bridge.postReply("first", 1);
    bridge.dispatch();
    EXPECT_EQ(got, (std::vector<Delivery>{{"first", 0}}));
    EXPECT_EQ(bridge.pendingReplies(), 1u);
    bridge.dispatch();
    EXPECT_EQ(got, (std::vector<Delivery>{{"first", 0}, {"second", 2}}));
    t->release();
}

TEST_F(BridgeTest, ReplyPostedInsideSendArrivesAtTheNextDispatch) {
    ScriptedEndpoint endpoint(bridge);
    endpoint.answerWith("purchase", "purchaseResultSelector", ValueMap{{"ID", "gold"}});
    bridge.setEndpoint(&endpoint);
    Target* t = new Target;
    bridge.registerCallback("purchaseResultSelector", "shop", recorder("shop"), t);
    // The endpoint answers while send is still running, but its answer only joins the queue, so
    // the sender is not called back in the middle of its own call.
    bridge.send("purchase", ValueMap{{"inAppType", "gold"}});
    EXPECT_TRUE(got.empty());
    bridge.dispatch();
    EXPECT_EQ(got, (std::vector<Delivery>{{"shop", ValueMap{{"ID", "gold"}}}}));
    t->release();
}

TEST_F(BridgeTest, SendWithoutEndpointIsLoggedAndDropped) {
    LogCapture log;
    bridge.send("purchase", 1);
    EXPECT_EQ(log.count("purchase"), 1);
    bridge.dispatch();
    EXPECT_EQ(bridge.pendingReplies(), 0u);
}

TEST_F(BridgeTest, ResetClearsCallbacksQueueAndEndpoint) {
    ScriptedEndpoint endpoint(bridge);
    bridge.setEndpoint(&endpoint);
    Target* t = new Target;
    bridge.registerCallback("result", "g", recorder("g"), t);
    bridge.postReply("result", 1);
    bridge.reset();
    bridge.send("purchase", 1);
    bridge.postReply("result", 2);
    bridge.dispatch();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(endpoint.messages().size(), 0u);
    EXPECT_EQ(bridge.callbackCount(), 0u);
    t->release();
}

} // namespace
} // namespace qh
