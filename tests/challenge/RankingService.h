// tools/ranking-server run for a test: started on 127.0.0.1 on a port the system
// picks, with a database in a fresh temporary folder, waited for at most a few
// seconds, and stopped (by its process id) when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

#include "support/TempDirectory.h"

namespace qh {

class RankingService {
public:
    RankingService();
    ~RankingService();
    RankingService(const RankingService&) = delete;
    RankingService& operator=(const RankingService&) = delete;

    /// True once the service said where it listens.
    bool running() const { return port_ > 0; }
    /// "http://127.0.0.1:PORT", the value for QH_RANKING_URL.
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// What the service printed before it listened, or why it did not start.
    const std::string& output() const { return output_; }

private:
    void stop();

    TempDirectory dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string output_;
};

} // namespace qh
