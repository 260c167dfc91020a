#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <strings.h>
#include <vector>

namespace qh {

namespace {

struct Connection {
    int fd;
    std::string received;
    bool held = false; // a /slow request: left unanswered until the server stops
};

/// The value of a header in a raw request head, or empty.
std::string header(const std::string& head, const std::string& name) {
    size_t at = 0;
    while ((at = head.find("\r\n", at)) != std::string::npos) {
        at += 2;
        if (head.size() > at + name.size() && strncasecmp(head.c_str() + at, name.c_str(), name.size()) == 0 &&
            head[at + name.size()] == ':') {
            size_t start = head.find_first_not_of(' ', at + name.size() + 1);
            size_t end = head.find("\r\n", at);
            if (start == std::string::npos || start > end) return {};
            return head.substr(start, end - start);
        }
    }
    return {};
}

const char* reason(int code) {
    switch (code) {
    case 200: return " OK";
    case 500: return " Internal Server Error";
    default: return " Not Found";
    }
}

void answer(int fd, int code, const std::string& body, const char* type = "text/plain") {
    std::string reply = "HTTP/1.1 " + std::to_string(code) + reason(code) + "\r\nContent-Type: " + type +
                        "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    while (sent < reply.size()) {
        ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

/// Answers the request once it is complete; false while more bytes are needed or it is held.
bool handle(Connection& c) {
    size_t headEnd = c.received.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    std::string head = c.received.substr(0, headEnd);
    size_t length = std::strtoul(header(head, "Content-Length").c_str(), nullptr, 10);
    if (c.received.size() < headEnd + 4 + length) return false;
    std::string body = c.received.substr(headEnd + 4, length);
    std::string method = head.substr(0, head.find(' '));
    size_t pathStart = head.find(' ') + 1;
    std::string path = head.substr(pathStart, head.find_first_of(" ?", pathStart) - pathStart);
    // Routed by the first segment, so that a client's base address can be any of them.
    std::string route = path.substr(0, path.find('/', 1));
    if (route == "/slow") {
        c.held = true;
        return false;
    }
    if (route == "/ok") {
        answer(c.fd, 200, "hello");
    } else if (route == "/echo") {
        answer(c.fd, 200, method + " " + header(head, "X-Probe") + " " + body);
    } else if (route == "/error") {
        answer(c.fd, 500, "<html><body>Internal error</body></html>", "text/html");
    } else if (route == "/page") {
        answer(c.fd, 200, "<html><body>Sign in to the network</body></html>", "text/html");
    } else {
        answer(c.fd, 404, "not here");
    }
    return true;
}

} // namespace

TestHttpServer::TestHttpServer() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        return;
    }
    listener_ = fd;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::serve() {
    std::vector<Connection> connections;
    while (!stop_) {
        std::vector<pollfd> fds{{listener_, POLLIN, 0}};
        for (const Connection& c : connections) fds.push_back({c.fd, static_cast<short>(c.held ? 0 : POLLIN), 0});
        if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) connections.push_back({client, {}});
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            Connection& c = connections[i - 1];
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0) c.received.append(buffer, static_cast<size_t>(n));
            if (n <= 0 || handle(c)) {
                ::close(c.fd);
                c.fd = -1;
            }
        }
        std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
    }
    for (const Connection& c : connections) ::close(c.fd);
}

} // namespace qh
