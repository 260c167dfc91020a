// HTTP requests on libcurl. Transfers run on one worker thread; finished
// responses wait in a queue until the frame loop calls dispatchResponses on the
// main thread, so every callback runs there, between other callbacks, exactly
// once per request — unless its target has been freed meanwhile or the client
// was shut down first, in which case it is dropped. libcurl is loaded at the first request, not
// with the program; without it every request fails at the next dispatch. Depends on engine/base.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace qh {

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    /// A client with no worker yet; the first send starts one.
    HttpClient();
    /// Shuts the worker down.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The client the game uses.
    static HttpClient& shared();

    /// Starts the request; the callback runs in a later dispatchResponses, and never once the
    /// target (when given) has been freed. A request without a URL fails at the next dispatch.
    void send(HttpRequest request, Callback callback, Ref* target = nullptr);
    /// Runs the callbacks of every request finished so far; the frame loop calls it on the main thread.
    void dispatchResponses();
    /// Stops the worker, aborting transfers, and drops every pending callback; a later send starts it again.
    void shutdown();
    /// Requests sent whose callback has neither run nor been dropped.
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        Callback callback;
        WeakRef<Ref> target;
        bool hasTarget = false;
    };
    struct Worker;

    bool startWorker();
    void refuse(uint64_t id, HttpRequest request, std::string error);

    // Callbacks and targets stay on the main thread; the worker sees only ids and requests.
    std::map<uint64_t, Pending> pending_;
    std::vector<std::pair<uint64_t, HttpResponse>> refused_;
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
    uint64_t nextId_ = 1;
    bool dispatching_ = false;
};

} // namespace qh
