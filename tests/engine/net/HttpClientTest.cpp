/*
 * Runs an HttpClient against a local TestHttpServer and checks what reaches the callbacks. A test
 * sends requests with callbacks made by keep(), then pumpUntilIdle() dispatches in short steps
 * until nothing is pending, and the results are read from received, arrival and log. The
 * insideDispatch flag ties the two together: it is raised just around dispatchResponses(), so a
 * callback that runs at another moment fails the test. The names given to keep() are map keys and
 * must be unique within a test.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "RefusingPort.h"
#include "TestHttpServer.h"
#include "engine/app/EngineState.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace qh {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Adds nothing to Ref; it serves as a request's target, whose lifetime the test can end with
// release().
struct Target : Ref {};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngineState();
        // Keeps a proxy configured in the environment from catching the loopback requests; the
        // final 1 overwrites an existing value.
        setenv("no_proxy", "127.0.0.1", 1);
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(server.listening());
    }
    void TearDown() override { resetEngineState(); }

    HttpRequest get(const std::string& path, const std::string& tag = {}) {
        HttpRequest request;
        request.url = server.url(path);
        request.tag = tag;
        return request;
    }

    /// A callback that keeps the response and checks where it runs.
    HttpClient::Callback keep(const std::string& name) {
        // The lambda captures the fixture by pointer, so it must not run after the test has ended.
        // The response is copied into the map because the test reads it after the callback has
        // returned.
        return [this, name](const HttpResponse& response) {
            EXPECT_TRUE(insideDispatch) << name << ": callback outside dispatchResponses";
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << name;
            EXPECT_EQ(received.count(name), 0u) << name << ": second call";
            received[name] = response;
            arrival[name] = secondsSince(start);
        };
    }

    /// Dispatches each "frame" until nothing is pending; false when the deadline passed first.
    bool pumpUntilIdle(HttpClient& client, double seconds = 10) {
        auto begin = Clock::now();
        while (client.pendingCount() > 0) {
            // The limit is checked before each step, so a request that never completes ends in
            // false instead of a hang.
            if (secondsSince(begin) > seconds) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            insideDispatch = true;
            client.dispatchResponses();
            insideDispatch = false;
        }
        return true;
    }

    TestHttpServer server;
    HttpClient client;
    LogCapture log;
    std::map<std::string, HttpResponse> received;
    std::map<std::string, double> arrival;
    bool insideDispatch = false;
    std::thread::id mainThread = std::this_thread::get_id();
    // Taken when the fixture is constructed, so arrival times include the setup and are not
    // measured from send().
    Clock::time_point start = Clock::now();
};

TEST_F(HttpClientTest, SuccessDeliversBodyCodeAndRequest) {
    client.send(get("/ok", "rank"), keep("ok"));
    ASSERT_TRUE(pumpUntilIdle(client));
    const HttpResponse& r = received.at("ok");
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.bodyText(), "hello");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.request.tag, "rank");
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(HttpClientTest, MethodsCarryTheirBodyAndHeaders) {
    struct Case {
        HttpRequest::Method method;
        // The expected echo is the method, the X-Probe value and the body, separated by spaces.
        // The GET case ends after the second space: its request has a body set too, but that body
        // must not be sent.
        const char* expected;
    } cases[] = {
        {HttpRequest::Method::Get, "GET probe "},
        {HttpRequest::Method::Post, "POST probe {\"score\":12}"},
        {HttpRequest::Method::Put, "PUT probe {\"score\":12}"},
        {HttpRequest::Method::Delete, "DELETE probe {\"score\":12}"},
    };
    for (const Case& c : cases) {
        HttpRequest request = get("/echo");
        request.method = c.method;
        request.body = "{\"score\":12}";
        request.headers = {{"X-Probe", "probe"}, {"Content-Type", "application/json"}};
        // Keyed by method name, so the second loop can find each response whatever the order of
        // arrival.
        client.send(request, keep(request.methodName()));
    }
    ASSERT_TRUE(pumpUntilIdle(client));
    for (const Case& c : cases) {
        HttpRequest probe;
        probe.method = c.method;
        const HttpResponse& r = received.at(probe.methodName());
        EXPECT_TRUE(r.succeeded) << r.error;
        EXPECT_EQ(r.bodyText(), c.expected);
    }
}

TEST_F(HttpClientTest, FailuresReachTheCallbackWithCodeAndErrorText) {
    RefusingPort refusing;
    std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/ok";
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        // Zero means that no HTTP status was received; a 404 is a complete response with a body,
        // yet still counts as not succeeded.
        long code;
        const char* body;
        // A fragment without its first letter, such as "onnect", matches both "Connection" and
        // "connect".
        const char* errorPart;
    } cases[] = {
        {"missing", server.url("/missing"), 10, 404, "not here", "404"},
        {"refused", refusedUrl, 10, 0, "", "onnect"},
        {"slow", server.url("/slow"), 1, 0, "", "imed out"},
        {"file scheme", "file:///etc/hostname", 10, 0, "", "not supported"},
        {"ftp scheme", "ftp://127.0.0.1:" + std::to_string(refusing.port()) + "/x", 10, 0, "", "not supported"},
        {"malformed", "http://[::1", 10, 0, "", "URL"},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        // The query must stay out of the log: for "/missing?token=secret" the error line has to
        // contain the address up to "/missing", followed directly by ": ".
        request.url = c.url + "?token=secret";
        request.timeoutSeconds = c.timeout;
        client.send(request, keep(c.name));
    }
    HttpRequest badHeader = get("/ok");
    badHeader.headers = {{"X-Probe", "a\r\nInjected: yes"}};
    client.send(badHeader, keep("bad header"));

    ASSERT_TRUE(pumpUntilIdle(client));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse& r = received.at(c.name);
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.bodyText(), c.body);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        EXPECT_EQ(log.countErrors(c.url + ": "), 1);
    }
    // The slow case has a timeout of 1 second; the upper bound shows that its own limit applied,
    // not the 10 seconds of the other cases.
    EXPECT_GT(arrival.at("slow"), 0.9);
    EXPECT_LT(arrival.at("slow"), 5.0);
    EXPECT_NE(received.at("bad header").error.find("line break"), std::string::npos);
    EXPECT_EQ(log.count("secret"), 0);
    // Six cases plus the bad header give seven lines, which rules out extra errors from any
    // request.
    EXPECT_EQ(log.errors().size(), std::size(cases) + 1);
}

TEST_F(HttpClientTest, FreedTargetIsNeverCalled) {
    auto* live = new Target;
    auto* doomed = new Target;
    client.send(get("/ok"), keep("live"), live);
    client.send(get("/missing"), keep("doomed"), doomed);
    client.send(get("/ok"), keep("untargeted"));
    // Released before the first dispatch, so no callback can have run yet. The request must still
    // leave the pending count, or the pump below would time out.
    doomed->release();
    ASSERT_TRUE(pumpUntilIdle(client));
    EXPECT_EQ(received.count("live"), 1u);
    EXPECT_EQ(received.count("untargeted"), 1u);
    EXPECT_EQ(received.count("doomed"), 0u);
    live->release();
}

TEST_F(HttpClientTest, CallbacksWaitForDispatch) {
    client.send(get("/ok"), keep("ok"));
    // Long enough for the transfer to finish on the worker; the callback must still wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(received.empty());
    // A response that has arrived but is not yet dispatched still counts as pending.
    EXPECT_EQ(client.pendingCount(), 1u);
    ASSERT_TRUE(pumpUntilIdle(client));
    EXPECT_EQ(received.count("ok"), 1u);
}

TEST_F(HttpClientTest, RequestWithoutAddressFailsAtTheNextDispatch) {
    client.send(HttpRequest{}, keep("no address"));
    // The failure must not be reported from inside send(); a single dispatch, without waiting,
    // then delivers it.
    EXPECT_TRUE(received.empty());
    insideDispatch = true;
    client.dispatchResponses();
    insideDispatch = false;
    ASSERT_EQ(received.count("no address"), 1u);
    EXPECT_FALSE(received.at("no address").succeeded);
    EXPECT_EQ(received.at("no address").error, "no address");
}

TEST_F(HttpClientTest, CallbackMaySendAgainAndIsNotReentered) {
    client.send(get("/ok"), [&](const HttpResponse& first) {
        keep("first")(first);
        client.send(get("/missing"), keep("second"));
        client.dispatchResponses(); // nested: must deliver nothing
        // The flag is still raised during the nested call, so keep() would not notice a delivery
        // there; this count does. The second response arrives through a later step of the pump.
        EXPECT_EQ(received.count("second"), 0u);
    });
    ASSERT_TRUE(pumpUntilIdle(client));
    EXPECT_EQ(received.at("second").code, 404);
}

TEST_F(HttpClientTest, ShutdownWithRequestInFlightIsQuickAndDropsItsCallback) {
    HttpClient& shared = HttpClient::shared();
    HttpRequest slow = get("/slow");
    // Far longer than the one second allowed below, so shutdown() cannot pass by waiting for the
    // timeout.
    slow.timeoutSeconds = 60;
    shared.send(slow, keep("slow"));
    shared.send(get("/ok"), keep("ok"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    auto begin = Clock::now();
    shared.shutdown();
    EXPECT_LT(secondsSince(begin), 1.0);
    EXPECT_EQ(shared.pendingCount(), 0u);
    insideDispatch = true;
    shared.dispatchResponses();
    insideDispatch = false;
    EXPECT_TRUE(received.empty());

    // The client starts again on the next request.
    shared.send(get("/ok"), keep("after"));
    ASSERT_TRUE(pumpUntilIdle(shared));
    EXPECT_TRUE(received.at("after").succeeded);
    // The shared client outlives this fixture, so it is stopped before the test ends.
    shared.shutdown();
}

} // namespace
} // namespace qh
