#include "Classes/challenge/NetWork.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"

#include "Classes/challenge/QHJson.h"
#include "Classes/shell/Player.h"

#include <json/json.h>

#include <cstdlib>

namespace qh {

namespace {

constexpr const char* kRecordPath = "/ranking/record";
constexpr const char* kSelfPath = "/ranking/self";
constexpr const char* kListPath = "/ranking/list";

/// The service's address without a trailing slash; empty when none is set.
std::string serviceAddress() {
    const char* set = std::getenv(NetWork::kAddressVariable);
    std::string address = set ? set : "";
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

/// A body naming the player's device; the requests carry nothing of the player in their URLs.
Json::Value deviceBody() {
    Json::Value body(Json::objectValue);
    body["imei"] = Player::getInstance()->getImeiStr();
    return body;
}

std::string write(const Json::Value& body) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, body);
}

} // namespace

NetWork* NetWork::getInstance() {
    static NetWork instance;
    return &instance;
}

void NetWork::updateSelfChallengeDate(ChallengeRecord_ record, Ref* target, Callback callback) {
    Json::Value body = deviceBody();
    // The service refuses what a row cannot show; sending the name as rows show it keeps an
    // odd name from failing every upload.
    body["playerName"] = QHJson::cleanName(record.playerName);
    body["roleId"] = record.roleId;
    body["highestScore"] = record.highestScore;
    body["challengeLevel"] = record.challengeLevel;
    post(kRecordPath, write(body), target, std::move(callback));
}

void NetWork::isHavingDate(Ref* target, Callback callback) {
    post(kSelfPath, write(deviceBody()), target, std::move(callback));
}

void NetWork::getChallengeDate(Ref* target, Callback callback) {
    post(kListPath, write(deviceBody()), target, std::move(callback));
}

void NetWork::post(const char* path, const std::string& body, Ref* target, Callback callback) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.timeoutSeconds = kTimeoutSeconds;
    request.tag = path;
    std::string address = serviceAddress();
    if (address.empty()) {
        // An empty URL is answered, failed, at the next dispatch: the caller sees no response.
        Log::debug("ranking %s: %s is not set; answering with no response", path, kAddressVariable);
    } else {
        request.url = address + path;
        request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        request.body = body;
    }
    HttpClient::shared().send(
        std::move(request),
        [callback = std::move(callback)](const HttpResponse& response) {
            if (callback) callback(nullptr, response.request.url.empty() ? nullptr : &response);
        },
        target);
}

bool NetWork::replySucceeded(const HttpResponse* response, bool withCode) {
    if (!response) {
        Log::debug("response is NULL");
        return false;
    }
    if (response->succeeded) return true;
    if (withCode) {
        Log::debug("response failed   filedcode = %ld", response->code);
    } else {
        Log::debug("response failed");
    }
    Log::debug("error buffer: %s", response->error.c_str());
    return false;
}

} // namespace qh
