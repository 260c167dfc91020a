// The desktop host's application side: it logs every message and answers one
// configured request (a purchase, say) by approving, declining or ignoring it.
#pragma once

#include "engine/bridge/BridgeEndpoint.h"

#include <optional>
#include <string>

namespace qh {

class LoggingEndpoint : public BridgeEndpoint {
public:
    struct AnswerRule {
        enum Mode { Approve, Decline, Ignore };
        /// The message answered.
        std::string message;
        /// The callback name the answer is posted under.
        std::string replyName;
        /// Key of the message value whose member names the request.
        std::string idKey;
        /// Key under which the answer carries that member (empty text when declined).
        std::string replyIdKey;
        Mode mode = Ignore;
    };

    /// Logs only.
    LoggingEndpoint() = default;
    /// Logs and answers messages matching the rule.
    explicit LoggingEndpoint(AnswerRule rule) : rule_(std::move(rule)) {}

    void onMessage(const std::string& name, const Value& value, Bridge& bridge) override;

private:
    std::optional<AnswerRule> rule_;
};

} // namespace qh
