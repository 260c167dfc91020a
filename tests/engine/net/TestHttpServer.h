// A tiny HTTP server on 127.0.0.1 for the client's tests, on a port the system
// picks. Routes, by the path's first segment: /ok answers 200 "hello", /echo 200
// "<method> <X-Probe header> <body>", /error 500 with an HTML page, /page 200 with
// an HTML page, /slow never answers, any other 404 "not here". Every request
// gets "Connection: close".
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace qh {

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool listening() const { return listener_ >= 0; }
    int port() const { return port_; }
    std::string url(const std::string& path) const;

private:
    void serve();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace qh
