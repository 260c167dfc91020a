/*
 * Records each message it receives and, where a script is stored under the message's name, posts
 * the script's result as a reply. Scripted answers go to the bridge passed to onMessage(), while
 * reply() uses the one bound at construction. Neither path runs a callback directly, as
 * postReply() only queues.
 */
#include "engine/bridge/ScriptedEndpoint.h"

#include "engine/bridge/Bridge.h"

#include <algorithm>

namespace qh {

ScriptedEndpoint::ScriptedEndpoint(Bridge& bridge) : bridge_(bridge) {}

ScriptedEndpoint::ScriptedEndpoint() : bridge_(Bridge::shared()) {}

void ScriptedEndpoint::onMessage(const std::string& name, const Value& value, Bridge& bridge) {
    messages_.push_back(Message{name, value});
    auto it = scripts_.find(name);
    if (it == scripts_.end()) return;
    // A copy: the script may replace itself through answer().
    Script script = it->second;
    if (auto answer = script(value)) bridge.postReply(answer->first, answer->second);
}

void ScriptedEndpoint::answer(const std::string& messageName, Script script) {
    // An empty script erases the entry, so scripts_ never holds a function that would throw when
    // called.
    if (script) scripts_[messageName] = std::move(script);
    else scripts_.erase(messageName);
}

void ScriptedEndpoint::answerWith(const std::string& messageName, const std::string& replyName, Value reply) {
    answer(messageName, [replyName, reply = std::move(reply)](const Value&) {
        // Copies the captured reply, so every later message gets the same one.
        return std::optional<std::pair<std::string, Value>>(std::in_place, replyName, reply);
    });
}

void ScriptedEndpoint::reply(const std::string& callbackName, const Value& value) {
    bridge_.postReply(callbackName, value);
}

int ScriptedEndpoint::count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(messages_.begin(), messages_.end(), [&](const Message& m) { return m.name == name; }));
}

Value ScriptedEndpoint::last(const std::string& name) const {
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it)
        if (it->name == name) return it->value;
    return {};
}

} // namespace qh
