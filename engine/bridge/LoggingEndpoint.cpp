/*
 * Logs each message as JSON and, when a rule names that message, posts an approving or declining
 * answer. The answer is logged too, then queued on the bridge, so callbacks see it only at a later
 * dispatch and not inside the send.
 */
#include "engine/bridge/LoggingEndpoint.h"

#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"

#include <json/json.h>

namespace qh {

namespace {

// Recurses through vectors and maps, so nested values keep their shape; none becomes JSON null.
Json::Value toJson(const Value& value) {
    switch (value.type()) {
    case Value::Type::None: return Json::Value(Json::nullValue);
    case Value::Type::Bool: return Json::Value(value.asBool());
    case Value::Type::Int: return Json::Value(value.asInt());
    case Value::Type::Double: return Json::Value(value.asDouble());
    case Value::Type::String: return Json::Value(value.asString());
    case Value::Type::Vector: {
        Json::Value out(Json::arrayValue);
        for (const Value& v : value.asVector()) out.append(toJson(v));
        return out;
    }
    case Value::Type::Map: {
        Json::Value out(Json::objectValue);
        for (const auto& [key, v] : value.asMap()) out[key] = toJson(v);
        return out;
    }
    }
    return Json::Value(Json::nullValue);
}

// One line of JSON, as the log shows it.
std::string compactText(const Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    // With 15 significant digits 0.1 prints as 0.1, not 0.10000000000000001.
    builder["precision"] = 15;
    return Json::writeString(builder, toJson(value));
}

} // namespace

void LoggingEndpoint::onMessage(const std::string& name, const Value& value, Bridge& bridge) {
    Log::debug("bridge: send %s %s", name.c_str(), compactText(value).c_str());
    // Without a matching rule, or with Ignore, the message is logged and gets no answer.
    if (!rule_ || rule_->message != name || rule_->mode == AnswerRule::Ignore) return;
    ValueMap answer;
    if (rule_->mode == AnswerRule::Approve) {
        // Copies the id from the message so the game can match the answer to its request; if the
        // message lacks that key, the id is a none value.
        answer[rule_->replyIdKey] = value[rule_->idKey];
    } else {
        answer[rule_->replyIdKey] = "";
        answer["result"] = "declined";
    }
    Value reply(std::move(answer));
    Log::debug("bridge: reply %s %s", rule_->replyName.c_str(), compactText(reply).c_str());
    bridge.postReply(rule_->replyName, reply);
}

} // namespace qh
