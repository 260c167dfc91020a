// The game's side of the ranking service (docs/ranking-protocol.md): upload the
// player's own record, fetch it, fetch the list. Each request is a JSON POST to
// the address in $QH_RANKING_URL carrying the device id, and answers its
// callback exactly once, on the main thread in the frame loop, unless its target
// has been freed by then: with the response (failed for a refused, silent or
// non-2xx request), or with none when no address is set. Stateless; depends on
// Player (device id), QHJson (names) and engine/net.
#pragma once

#include "Classes/shell/ChallengeRecord_.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpResponse.h"

#include <functional>
#include <string>

namespace qh {

class Node;

class NetWork {
public:
    /// The variable that holds the service's address, as "http://127.0.0.1:8765".
    static constexpr const char* kAddressVariable = "QH_RANKING_URL";
    /// Seconds a request may take as a whole before it fails.
    static constexpr double kTimeoutSeconds = 10;

    /// Called with (unused node, the response or null when no request could be made).
    using Callback = std::function<void(Node*, const HttpResponse*)>;

    static NetWork* getInstance();

    /// True when the reply can be read; a missing or failed one is logged ("response failed", with the
    /// response code when asked, and the error text) and answers false.
    static bool replySucceeded(const HttpResponse* response, bool withCode);

    /// Uploads the record as the player's own; the service keeps the better of it and what it holds.
    void updateSelfChallengeDate(ChallengeRecord_ record, Ref* target, Callback callback);
    /// Fetches the player's own record: a reply with one record, or none when the service holds none.
    void isHavingDate(Ref* target, Callback callback);
    /// Fetches the ranking list: at most 20 records in the order they are shown.
    void getChallengeDate(Ref* target, Callback callback);

    /// The same requests answering a member operation of the target.
    template <typename T> using Member = void (T::*)(Node*, const HttpResponse*);
    template <typename T> void updateSelfChallengeDate(ChallengeRecord_ record, T* target, Member<T> callback) {
        updateSelfChallengeDate(std::move(record), target, bind(target, callback));
    }
    template <typename T> void isHavingDate(T* target, Member<T> callback) {
        isHavingDate(target, bind(target, callback));
    }
    template <typename T> void getChallengeDate(T* target, Member<T> callback) {
        getChallengeDate(target, bind(target, callback));
    }

private:
    NetWork() = default;
    // The client never calls back into a freed target, so the raw pointer is only used while it lives.
    template <typename T> static Callback bind(T* target, Member<T> callback) {
        return [target, callback](Node* node, const HttpResponse* response) { (target->*callback)(node, response); };
    }
    void post(const char* path, const std::string& body, Ref* target, Callback callback);
};

} // namespace qh
