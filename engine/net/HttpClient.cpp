/*
 * Runs HTTP requests through libcurl on one background thread and hands the answers back on the
 * thread that calls dispatchResponses. send files the callback under a fresh id, then queues
 * either the request for the worker or a ready-made failure. The worker turns queued requests into
 * curl transfers, drives them from one loop and stores finished responses under a mutex.
 * dispatchResponses gathers both kinds of answer and matches them to callbacks by id; an id with
 * no callback left is skipped. The callback table has no lock, so send, dispatchResponses and
 * shutdown must share one thread.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>

namespace qh {

// libcurl's functions, looked up at the first request: a game that sends none never loads the
// library, nor the TLS, directory and authentication libraries it needs.
struct CurlCalls {
    // decltype takes the signatures from curl's own header without referring to the functions, so
    // calls stay type-checked while the program needs no link to the library.
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

namespace {

// Loads the library once and keeps the outcome for the rest of the run, failure included: after
// one failed attempt every later call returns null at once. The statics also keep the library
// object alive for as long as the pointers may be used.
const CurlCalls* loadCurl() {
    static SharedLibrary library(QH_CURL_LIBRARY);
    static CurlCalls calls;
    static const bool found = [] {
        decltype(&curl_global_init) globalInit = nullptr;
        if (!library.open("http") || !library.find(globalInit, "curl_global_init")) return false;
        // Global initialisation has to succeed before any other curl function is used, and it is
        // called only here, so its pointer stays local.
        if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::error("http: libcurl cannot start");
            return false;
        }
        // One missing function fails the whole load. The table may then be partly filled, but
        // callers get null instead of its address.
        return library.find(calls.easy_cleanup, "curl_easy_cleanup") &&
               library.find(calls.easy_getinfo, "curl_easy_getinfo") &&
               library.find(calls.easy_init, "curl_easy_init") && library.find(calls.easy_setopt, "curl_easy_setopt") &&
               library.find(calls.easy_strerror, "curl_easy_strerror") &&
               library.find(calls.multi_add_handle, "curl_multi_add_handle") &&
               library.find(calls.multi_cleanup, "curl_multi_cleanup") &&
               library.find(calls.multi_info_read, "curl_multi_info_read") &&
               library.find(calls.multi_init, "curl_multi_init") &&
               library.find(calls.multi_perform, "curl_multi_perform") &&
               library.find(calls.multi_poll, "curl_multi_poll") &&
               library.find(calls.multi_remove_handle, "curl_multi_remove_handle") &&
               library.find(calls.multi_wakeup, "curl_multi_wakeup") &&
               library.find(calls.slist_append, "curl_slist_append") &&
               library.find(calls.slist_free_all, "curl_slist_free_all");
    }();
    return found ? &calls : nullptr;
}

// A bigger answer is not one the game asked for; refusing it keeps memory bounded.
constexpr size_t kMaxBodyBytes = 32 * 1024 * 1024;
// How long shutdown waits for the worker before leaving it to finish alone.
constexpr auto kStopWait = std::chrono::seconds(2);

// One running request. It lives on the heap because curl keeps raw pointers into it (error buffer,
// URL data, body, write target); moving the unique_ptr leaves those addresses unchanged.
struct Transfer {
    uint64_t id = 0;
    HttpResponse response;
    curl_slist* headers = nullptr;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Called by curl on the worker thread, inside multi_perform, for each piece of the body. A return
// value other than the byte count makes curl abort the transfer with a write error.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    std::vector<char>& body = transfer->response.body;
    // The limit is checked before the piece is stored: a body of exactly 33554432 bytes passes,
    // one byte more is refused. The flag lets finish give the real reason instead of curl's
    // general write error.
    if (body.size() + bytes > kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

} // namespace

/// The state shared by the client and its worker thread.
struct HttpClient::Worker {
    // Guards stop, finished, multi, incoming and done once the thread runs. curl is set before the
    // thread starts and not changed afterwards, so it is read without the lock.
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool stop = false;
    bool finished = false;
    const CurlCalls* curl = nullptr;
    // Null once the worker has begun tearing down, so no wakeup reaches a freed handle.
    CURLM* multi = nullptr;
    std::deque<std::pair<uint64_t, HttpRequest>> incoming;
    std::vector<std::pair<uint64_t, HttpResponse>> done;

    void run();
    void start(CURLM* m, uint64_t id, HttpRequest request, std::map<CURL*, std::unique_ptr<Transfer>>& active);
    void finish(std::unique_ptr<Transfer> transfer, CURLcode result);
    // Call with the mutex held, since multi is cleared under it. multi_wakeup is made for calls
    // from another thread, and a wakeup sent before the worker reaches multi_poll still ends that
    // poll at once.
    void wake() {
        if (multi) curl->multi_wakeup(multi);
    }
};

// The worker's loop: take new requests, let curl progress, collect what has ended, sleep. The
// active map is local to this thread and needs no lock.
void HttpClient::Worker::run() {
    CURLM* m = multi;
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<std::pair<uint64_t, HttpRequest>> fresh;
        {
            std::lock_guard lock(mutex);
            if (stop) break;
            // Swapping empties the shared queue in one short step, so send is not held up while
            // the transfers are set up.
            fresh.swap(incoming);
        }
        for (auto& [id, request] : fresh) start(m, id, std::move(request), active);

        int running = 0;
        curl->multi_perform(m, &running);
        int left = 0;
        while (CURLMsg* message = curl->multi_info_read(m, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // The result is copied first because removing the handle invalidates the message.
            CURLcode result = message->data.result;
            auto it = active.find(easy);
            curl->multi_remove_handle(m, easy);
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            active.erase(it);
            long code = 0;
            curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            transfer->response.code = code;
            // The handle goes before finish frees the header list, which curl requires to stay
            // valid while the handle may use it. The status code has to be read before this too.
            curl->easy_cleanup(easy);
            finish(std::move(transfer), result);
        }
        // Sleeps until a socket is ready, a curl timer is due, wake is called or one second has
        // passed.
        curl->multi_poll(m, nullptr, 0, 1000, nullptr);
    }

    {
        std::lock_guard lock(mutex);
        multi = nullptr;
    }
    // Transfers cut off by a stop produce no response; shutdown has already dropped their
    // callbacks.
    for (auto& [easy, transfer] : active) {
        curl->multi_remove_handle(m, easy);
        curl->easy_cleanup(easy);
        curl->slist_free_all(transfer->headers);
    }
    curl->multi_cleanup(m);
    std::lock_guard lock(mutex);
    // Set only after all curl handles are gone, so a join that follows this signal has almost
    // nothing left to wait for.
    finished = true;
    finishedChanged.notify_all();
}

void HttpClient::Worker::start(CURLM* m, uint64_t id, HttpRequest request,
                               std::map<CURL*, std::unique_ptr<Transfer>>& active) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->response.request = std::move(request);
    // Refers to the request inside the transfer, not to the moved-from parameter; the body pointer
    // given to curl below depends on that.
    const HttpRequest& r = transfer->response.request;

    CURL* easy = curl->easy_init();
    if (!easy) {
        // The buffer starts zeroed and its last byte is left alone, so the text stays terminated.
        // finish uses it as the error message.
        std::strncpy(transfer->errorBuffer, "cannot create a transfer", CURL_ERROR_SIZE - 1);
        finish(std::move(transfer), CURLE_FAILED_INIT);
        return;
    }
    curl->easy_setopt(easy, CURLOPT_URL, r.url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // Keeps curl from using signals for timeouts, which do not suit a program with several
    // threads.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (r.timeoutSeconds > 0)
        curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0 + 0.5));
    // Setting the post fields alone makes curl send a POST, so only the other verbs need a custom
    // name. POST and PUT set them even for an empty body, giving a length of 0; DELETE does so
    // only when it has a body.
    if (r.method != HttpRequest::Method::Get) {
        if (r.method != HttpRequest::Method::Post) curl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.methodName());
        if (r.method != HttpRequest::Method::Delete || !r.body.empty()) {
            // The explicit size lets a body hold zero bytes. curl does not copy the data, so the
            // string must stay untouched until the transfer ends.
            curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl->easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        }
    }
    for (const auto& [name, value] : r.headers)
        transfer->headers = curl->slist_append(transfer->headers, (name + ": " + value).c_str());
    if (transfer->headers) curl->easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl->multi_add_handle(m, easy) != CURLM_OK) {
        curl->easy_cleanup(easy);
        std::strncpy(transfer->errorBuffer, "cannot start the transfer", CURL_ERROR_SIZE - 1);
        finish(std::move(transfer), CURLE_FAILED_INIT);
        return;
    }
    active[easy] = std::move(transfer);
}

// Turns curl's result into a response and queues it for dispatchResponses. The easy handle must
// already be cleaned up or never created, because the header list is freed here.
void HttpClient::Worker::finish(std::unique_ptr<Transfer> transfer, CURLcode result) {
    curl->slist_free_all(transfer->headers);
    transfer->headers = nullptr;
    HttpResponse& response = transfer->response;
    if (result == CURLE_OK) {
        // A completed transfer can still be a failure: 204 succeeds, while 404 gives "HTTP status
        // 404" and keeps its body.
        response.succeeded = response.code >= 200 && response.code < 300;
        if (!response.succeeded) response.error = "HTTP status " + std::to_string(response.code);
    } else {
        response.succeeded = false;
        response.body.clear();
        // The most specific reason wins: the size limit, then the detail curl wrote for this
        // transfer, then the general text for the result code.
        if (transfer->tooLarge) {
            response.error = "response body larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else if (transfer->errorBuffer[0]) {
            response.error = transfer->errorBuffer;
        } else {
            response.error = curl->easy_strerror(result);
        }
    }
    std::lock_guard lock(mutex);
    done.emplace_back(transfer->id, std::move(response));
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { shutdown(); }

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

void HttpClient::send(HttpRequest request, Callback callback, Ref* target) {
    uint64_t id = nextId_++;
    // Registered before the checks below, so that a refused request also finds its callback at the
    // next dispatch.
    Pending& pending = pending_[id];
    pending.callback = std::move(callback);
    pending.target = WeakRef<Ref>(target);
    // Tells a request sent without a target from one whose target has been freed; the weak
    // reference is null in both cases.
    pending.hasTarget = target != nullptr;

    // Without an address there is nothing to wait for: the answer comes at the next dispatch, as
    // for any refused request, never inside this call and never after a worker's round trip.
    if (request.url.empty()) {
        refuse(id, std::move(request), "no address");
        return;
    }
    for (const auto& [name, value] : request.headers) {
        // Header lines go to the server as they are given, so a line break inside one would begin
        // another header.
        if (hasLineBreak(name) || hasLineBreak(value)) {
            refuse(id, std::move(request), "header \"" + name + "\" holds a line break");
            return;
        }
    }
    if (!worker_ && !startWorker()) {
        refuse(id, std::move(request), "cannot start the network worker");
        return;
    }
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.emplace_back(id, std::move(request));
    worker_->wake();
}

void HttpClient::refuse(uint64_t id, HttpRequest request, std::string error) {
    HttpResponse response;
    response.request = std::move(request);
    response.error = std::move(error);
    refused_.emplace_back(id, std::move(response));
}

bool HttpClient::startWorker() {
    auto worker = std::make_shared<Worker>();
    worker->curl = loadCurl();
    if (!worker->curl) return false;
    worker->multi = worker->curl->multi_init();
    if (!worker->multi) {
        Log::error("http: cannot create the transfer set");
        return false;
    }
    try {
        // The lambda holds its own shared pointer, so the state outlives this client if shutdown
        // has to detach the thread.
        thread_ = std::thread([worker] { worker->run(); });
    } catch (const std::system_error& e) {
        Log::error("http: cannot start the worker thread: %s", e.what());
        // run would have released this handle, but it never started. worker_ is still null, so the
        // next send tries again.
        worker->curl->multi_cleanup(worker->multi);
        return false;
    }
    worker_ = std::move(worker);
    return true;
}

void HttpClient::dispatchResponses() {
    // A callback that pumps the queue again gets nothing: replies never arrive inside another callback.
    if (dispatching_) return;
    std::vector<std::pair<uint64_t, HttpResponse>> ready;
    ready.swap(refused_);
    if (worker_) {
        std::lock_guard lock(worker_->mutex);
        // Answers are moved out under the lock and the callbacks run after it is released; a
        // callback that calls send would otherwise lock the same mutex twice.
        for (auto& entry : worker_->done) ready.push_back(std::move(entry));
        worker_->done.clear();
    }
    if (ready.empty()) return;

    dispatching_ = true;
    for (auto& [id, response] : ready) {
        auto it = pending_.find(id);
        if (it == pending_.end()) continue; // dropped by a shutdown since
        Pending pending = std::move(it->second);
        // The entry leaves the table before the callback runs, so the callback may send or shut
        // down freely, and pendingCount no longer includes it.
        pending_.erase(it);
        if (!response.succeeded)
            Log::error("http %s %s: %s", response.request.methodName(), response.request.urlForLog().c_str(),
                       response.error.c_str());
        // Checked right before each callback, so a target freed by an earlier callback in this
        // batch is noticed.
        if (pending.hasTarget && !pending.target.get()) continue;
        if (!pending.callback) continue;
        try {
            pending.callback(response);
        } catch (const std::exception& e) {
            Log::error("http %s: callback threw: %s", response.request.urlForLog().c_str(), e.what());
        } catch (...) { Log::error("http %s: callback threw", response.request.urlForLog().c_str()); }
    }
    dispatching_ = false;
}

void HttpClient::shutdown() {
    pending_.clear();
    refused_.clear();
    if (!worker_) return;
    std::unique_lock lock(worker_->mutex);
    worker_->stop = true;
    worker_->wake();
    // Waiting releases the mutex, which the worker needs in order to see stop and to tear down.
    bool finished = worker_->finishedChanged.wait_for(lock, kStopWait, [this] { return worker_->finished; });
    lock.unlock();
    if (finished) {
        // The thread must be joined or detached before a later startWorker assigns to thread_;
        // assigning to a joinable thread ends the program.
        thread_.join();
    } else {
        // The thread owns its share of the state, so leaving it is safe; it ends once curl lets go.
        Log::error("http: the worker did not stop within %lld s; leaving it to end alone",
                   static_cast<long long>(kStopWait.count()));
        thread_.detach();
    }
    // Responses still in the done queue go with this state. nextId_ is not reset, so an old answer
    // cannot match a request sent later.
    worker_.reset();
}

} // namespace qh
