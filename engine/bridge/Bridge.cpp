/*
 * Hands messages to the endpoint synchronously and brings answers back through a queue that
 * dispatch() drains. send() calls the endpoint on the spot, while postReply() only appends to
 * queue_, which dispatch() swaps out and passes reply by reply to deliver(). The mutex guards
 * queue_ alone; entries_ and endpoint_ are used without it, so everything but postReply() and
 * pendingReplies() has to stay on one thread.
 */
#include "engine/bridge/Bridge.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/bridge/BridgeEndpoint.h"

#include <algorithm>
#include <exception>

namespace qh {

Bridge& Bridge::shared() {
    static Bridge bridge;
    return bridge;
}

void Bridge::send(const std::string& name, const Value& value) {
    if (!endpoint_) {
        Log::debug("bridge: no endpoint, dropped \"%s\"", name.c_str());
        return;
    }
    try {
        endpoint_->onMessage(name, value, *this);
    } catch (const std::exception& e) {
        Log::error("bridge: endpoint failed on \"%s\": %s", name.c_str(), e.what());
    } catch (...) { Log::error("bridge: endpoint failed on \"%s\"", name.c_str()); }
}

void Bridge::registerCallback(const std::string& callbackName, const std::string& group, Callback fn, Ref* target) {
    QH_ASSERT(fn, "bridge callback without a function");
    if (!fn) return;
    // Clears out dead targets here too, so the list doesn't grow with them between dispatches.
    pruneDead();
    entries_.push_back(
        std::make_shared<Entry>(Entry{callbackName, group, std::move(fn), WeakRef<Ref>(target), target != nullptr}));
}

void Bridge::removeGroup(const std::string& group) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->group != group) return false;
        // deliver() may hold this entry in its snapshot, where erasing it from entries_ has no
        // effect; the flag makes it skip the entry.
        e->removed = true;
        return true;
    });
}

void Bridge::postReply(const std::string& callbackName, const Value& value) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(Reply{callbackName, value});
}

size_t Bridge::pendingReplies() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.size();
}

void Bridge::dispatch() {
    std::vector<Reply> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Only the swap is under the lock: a callback that posts a reply takes the same
        // non-recursive mutex.
        batch.swap(queue_);
    }
    for (const Reply& reply : batch) deliver(reply);
    pruneDead();
}

void Bridge::deliver(const Reply& reply) {
    // A snapshot, so callbacks may register or remove while we walk it; the
    // shared pointers keep a removed callback's function alive until it returns.
    std::vector<std::shared_ptr<Entry>> matching;
    for (const auto& e : entries_)
        if (e->name == reply.name) matching.push_back(e);
    for (const auto& e : matching) {
        if (e->removed) continue;
        RefPtr<Ref> target(e->target.get());
        // hasTarget tells a target that has died, which is skipped, from one that was never given,
        // whose function runs with null.
        if (e->hasTarget && !target) continue;
        try {
            e->fn(target.get(), reply.value);
        } catch (const std::exception& ex) {
            Log::error("bridge: callback \"%s\" failed: %s", reply.name.c_str(), ex.what());
        } catch (...) { Log::error("bridge: callback \"%s\" failed", reply.name.c_str()); }
    }
}

void Bridge::pruneDead() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
        if (!e->hasTarget || e->target.get()) return false;
        e->removed = true;
        return true;
    });
}

void Bridge::reset() {
    for (const auto& e : entries_) e->removed = true;
    entries_.clear();
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
    endpoint_ = nullptr;
}

} // namespace qh
