/*
 * Checks the endpoint that writes sent messages to the log and can answer one message by a rule. A
 * matching send logs its value as compact text and, depending on the mode, queues a reply that
 * dispatch delivers.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"
#include "engine/bridge/LoggingEndpoint.h"

namespace qh {
namespace {

TEST(LoggingEndpointTest, AnswersThePurchaseRuleInEachMode) {
    using Rule = LoggingEndpoint::AnswerRule;
    struct Case {
        Rule::Mode mode;
        std::vector<Value> replies;
    } cases[] = {
        {Rule::Approve, {ValueMap{{"ID", "gold"}}}},
        {Rule::Decline, {ValueMap{{"ID", ""}, {"result", "declined"}}}},
        {Rule::Ignore, {}},
    };
    for (const Case& c : cases) {
        // A new bridge and endpoint per mode keep replies and rules of one case out of the next.
        Bridge bridge;
        LoggingEndpoint endpoint(Rule{"purchase", "purchaseResultSelector", "inAppType", "ID", c.mode});
        bridge.setEndpoint(&endpoint);
        std::vector<Value> replies;
        bridge.registerCallback(
            "purchaseResultSelector", "shop", [&](Ref*, const Value& v) { replies.push_back(v); }, nullptr);
        LogCapture log;
        bridge.send("purchase", ValueMap{{"inAppType", "gold"}, {"price", 6}});
        // Carries the same key as the purchase but another message name, so it must be logged and
        // get no reply in any mode.
        bridge.send("share", ValueMap{{"inAppType", "gold"}});
        bridge.dispatch();
        EXPECT_EQ(replies, c.replies) << c.mode;
        EXPECT_EQ(log.count(R"(bridge: send purchase {"inAppType":"gold","price":6})"), 1) << c.mode;
        EXPECT_EQ(log.count("bridge: send share"), 1) << c.mode;
    }
}

TEST(LoggingEndpointTest, LogsValuesAsCompactText) {
    Bridge bridge;
    LoggingEndpoint endpoint;
    bridge.setEndpoint(&endpoint);
    LogCapture log;
    // One vector holds null, a bool, a fraction, a string with a quote to escape and two empty
    // containers, so one line checks their text forms.
    bridge.send("mix", ValueVector{Value(), true, 0.5, "q\"uote", ValueVector{}, ValueMap{}});
    bridge.send("plain", 3);
    EXPECT_EQ(log.count(R"(bridge: send mix [null,true,0.5,"q\"uote",[],{}])"), 1);
    EXPECT_EQ(log.count("bridge: send plain 3"), 1);
    EXPECT_EQ(bridge.pendingReplies(), 0u);
}

} // namespace
} // namespace qh
