// Now and then the bot asks for a paid offer on the results screen, so the
// purchase dialog and each answer of the platform are played, and it goes on
// to the next game whatever the answer.
#include <gtest/gtest.h>

#include "bot/BotRun.h"
#include "Classes/shell/BridgeMessage.h"
#include "engine/bridge/ScriptedEndpoint.h"

#include <optional>
#include <string>
#include <utility>

namespace qh {
namespace {

constexpr int kGate = 1;
constexpr int kMaxFrames = 60 * 200 * 7;

TEST(ResultsVisitTest, EveryThirdResultsScreenAsksForAnOfferAndTheRoadGoesOnWhateverTheAnswer) {
    enum class Answer { Approved, Declined, Ignored };
    for (Answer answer : {Answer::Approved, Answer::Declined, Answer::Ignored}) {
        SCOPED_TRACE(int(answer));
        BotRun run(17, kGate);
        run.setHashing(false);
        run.host().bridge().forget(BridgeMessage::kPurchase);
        if (answer != Answer::Ignored) {
            run.host().bridge().answer(BridgeMessage::kPurchase, [answer](const Value& request) {
                // The platform confirms with the item's own id; an empty one declines.
                std::string id;
                if (answer == Answer::Approved && request.type() == Value::Type::Map) {
                    auto it = request.asMap().find(BridgeMessage::kInAppTypeKey);
                    if (it != request.asMap().end()) id = it->second.asString();
                }
                ValueMap reply{{BridgeMessage::kIdKey, Value(id)}};
                return std::optional(std::pair{std::string(BridgeMessage::kPurchaseResultSelector), Value(reply)});
            });
        }
        ASSERT_TRUE(run.playUntilResults(7, kMaxFrames)) << run.bot().resultsReached() << " results screens";
        EXPECT_EQ(run.host().bridge().count(BridgeMessage::kPurchase), 2);
    }
}

} // namespace
} // namespace qh
