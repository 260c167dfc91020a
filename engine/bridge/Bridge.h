// The message bridge between the game and the application side. The game
// sends named messages with a value; the endpoint answers by posting replies
// under a callback name. Replies wait in a queue until the frame loop calls
// dispatch(), so they never arrive inside another callback, and they reach
// only callbacks whose target is still alive. Depends on engine/base only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qh {

class BridgeEndpoint;

class Bridge {
public:
    using Callback = std::function<void(Ref* target, const Value& value)>;

    Bridge() = default;
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    /// The bridge the game uses.
    static Bridge& shared();

    /// Observes the endpoint (not owned; it must outlive its use or be replaced). Null drops messages.
    void setEndpoint(BridgeEndpoint* endpoint) { endpoint_ = endpoint; }
    BridgeEndpoint* endpoint() const { return endpoint_; }
    /// Hands a message to the endpoint; without one it is logged and dropped.
    void send(const std::string& name, const Value& value);

    /// Registers fn for replies named callbackName; the target is observed weakly and
    /// retained during each call. A null target means the callback has no owner.
    void registerCallback(const std::string& callbackName, const std::string& group, Callback fn, Ref* target);
    /// Removes every callback of the group; safe from inside a callback, even one of the group.
    void removeGroup(const std::string& group);
    /// Number of callbacks registered (freed targets' ones included until the next dispatch).
    size_t callbackCount() const { return entries_.size(); }

    /// Queues a reply for the next dispatch. Safe from any thread and from inside send or a callback.
    void postReply(const std::string& callbackName, const Value& value);
    /// Number of replies waiting for dispatch.
    size_t pendingReplies() const;
    /// Delivers the replies queued so far, on the main thread; replies posted meanwhile wait for the next call.
    void dispatch();

    /// Drops callbacks, queued replies and the endpoint (tests start clean with it).
    void reset();

private:
    struct Entry {
        std::string name;
        std::string group;
        Callback fn;
        WeakRef<Ref> target;
        bool hasTarget;
        bool removed = false;
    };
    struct Reply {
        std::string name;
        Value value;
    };
    void deliver(const Reply& reply);
    void pruneDead();

    BridgeEndpoint* endpoint_ = nullptr;
    std::vector<std::shared_ptr<Entry>> entries_;
    mutable std::mutex queueMutex_;
    std::vector<Reply> queue_;
};

} // namespace qh
