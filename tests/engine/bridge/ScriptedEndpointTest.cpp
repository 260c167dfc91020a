/*
 * Checks the endpoint that stands in for the platform in other tests: it records what was sent and
 * answers from a script.
 */
#include <gtest/gtest.h>

#include "engine/bridge/Bridge.h"
#include "engine/bridge/ScriptedEndpoint.h"

namespace qh {
namespace {

TEST(ScriptedEndpointTest, RecordsMessagesAndAnswersFromItsScript) {
    Bridge bridge;
    ScriptedEndpoint endpoint(bridge);
    bridge.setEndpoint(&endpoint);
    // The script picks the reply's name and value from the message; nullopt means the message is
    // recorded but not answered.
    endpoint.answer("purchase", [](const Value& v) -> std::optional<std::pair<std::string, Value>> {
        if (v["inAppType"].asString() == "free") return std::nullopt;
        return std::pair<std::string, Value>("bought", v["inAppType"]);
    });
    std::vector<std::string> replies;
    bridge.registerCallback(
        "bought", "g", [&](Ref*, const Value& v) { replies.push_back(v.asString()); }, nullptr);

    bridge.send("purchase", ValueMap{{"inAppType", "gold"}});
    bridge.send("purchase", ValueMap{{"inAppType", "free"}});
    bridge.send("share", "text");
    bridge.dispatch();

    // Three messages went out, but "free" was declined by the script and "share" has none, so a
    // single reply arrives.
    EXPECT_EQ(replies, (std::vector<std::string>{"gold"}));
    ASSERT_EQ(endpoint.messages().size(), 3u);
    EXPECT_EQ(endpoint.messages()[2].name, "share");
    EXPECT_EQ(endpoint.messages()[2].value, Value("text"));
    EXPECT_EQ(endpoint.count("purchase"), 2);
    EXPECT_EQ(endpoint.last("purchase")["inAppType"], Value("free"));
    // Asking for a message that was never sent gives a none value instead of failing.
    EXPECT_TRUE(endpoint.last("rate").isNone());
}

TEST(ScriptedEndpointTest, HandReplyAndForgottenScript) {
    Bridge bridge;
    ScriptedEndpoint endpoint(bridge);
    bridge.setEndpoint(&endpoint);
    endpoint.answerWith("rank", "rankDone", 3);
    endpoint.forget("rank");
    bridge.send("rank", 1);
    EXPECT_EQ(bridge.pendingReplies(), 0u);
    // A reply by hand needs no script and no message before it.
    endpoint.reply("rankDone", 5);
    EXPECT_EQ(bridge.pendingReplies(), 1u);
}

} // namespace
} // namespace qh
