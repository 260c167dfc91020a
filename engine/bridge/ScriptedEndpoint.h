// An application side for the headless host and tests: it records every
// message and answers from a script set up beforehand, or by hand later.
#pragma once

#include "engine/bridge/BridgeEndpoint.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qh {

class ScriptedEndpoint : public BridgeEndpoint {
public:
    /// Given the message value, the reply to post (callback name and value), or none.
    using Script = std::function<std::optional<std::pair<std::string, Value>>(const Value&)>;

    struct Message {
        std::string name;
        Value value;
    };

    /// Hand-made replies go to this bridge.
    explicit ScriptedEndpoint(Bridge& bridge);
    /// Hand-made replies go to Bridge::shared().
    ScriptedEndpoint();

    void onMessage(const std::string& name, const Value& value, Bridge& bridge) override;

    /// Answers each message of this name through the script (replaces an earlier one).
    void answer(const std::string& messageName, Script script);
    /// Answers each message of this name with a fixed reply.
    void answerWith(const std::string& messageName, const std::string& replyName, Value reply);
    /// Stops answering messages of this name.
    void forget(const std::string& messageName) { scripts_.erase(messageName); }
    /// Posts a reply now, as the application side would at some later time.
    void reply(const std::string& callbackName, const Value& value);

    /// Every message received, oldest first.
    const std::vector<Message>& messages() const { return messages_; }
    /// Number of messages received under this name.
    int count(const std::string& name) const;
    /// The value of the last message of this name, or none.
    Value last(const std::string& name) const;
    void clearMessages() { messages_.clear(); }

private:
    Bridge& bridge_;
    std::map<std::string, Script> scripts_;
    std::vector<Message> messages_;
};

} // namespace qh
