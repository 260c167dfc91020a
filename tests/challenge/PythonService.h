// A Python program run as a server for a test: started with python3 and the
// given arguments, waited for (at most a few seconds) until it prints
// "listening on http://127.0.0.1:PORT" (or https), and stopped by its process id
// when the object goes. The ranking service and the tests' own small servers.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qh {

class PythonService {
public:
    /// tools/ranking-server.
    static const std::string kRankingServer;

    explicit PythonService(const std::vector<std::string>& arguments);
    ~PythonService();
    PythonService(const PythonService&) = delete;
    PythonService& operator=(const PythonService&) = delete;

    /// True once the program said where it listens.
    bool running() const { return port_ > 0; }
    /// "http://127.0.0.1:PORT" or "https://…", as the program printed it.
    const std::string& address() const { return address_; }
    /// What the program printed before it listened, or why it did not start.
    const std::string& output() const { return output_; }

private:
    void stop();

    pid_t pid_ = -1;
    int port_ = 0;
    std::string address_;
    std::string output_;
};

} // namespace qh
