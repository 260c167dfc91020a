/*
 * Starts python3 with its standard output on a pipe and blocks in the constructor until the
 * program prints its listening line, which yields the address and the port. A port above 0 is the
 * sign of success. On failure the child is stopped and output_ keeps the reason or the text
 * printed so far. The destructor ends the child and reaps it.
 */
#include "PythonService.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

extern char** environ;

namespace qh {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kStopLimit = std::chrono::seconds(5);

} // namespace

const std::string PythonService::kRankingServer = std::string(QH_TEST_DATA_DIR) + "/../../tools/ranking-server";

PythonService::PythonService(const std::vector<std::string>& arguments) {
    int out[2];
    if (::pipe(out) != 0) {
        output_ = "cannot make a pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>("python3")};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        // The pid is unspecified after a failed spawn, so it is reset to keep stop() from
        // signalling a stranger.
        pid_ = -1;
        ::close(out[0]);
        output_ = "cannot start python3";
        return;
    }
    // The whole line: a read may end inside the port number.
    const std::regex listening("listening on (https?://127\\.0\\.0\\.1:([0-9]+))\n");
    std::smatch match;
    auto deadline = Clock::now() + kStartLimit;
    while (Clock::now() < deadline && !std::regex_search(output_, match, listening)) {
        pollfd fd{out[0], POLLIN, 0};
        // Waits 100 ms at most, so the deadline is checked even if the program prints nothing.
        if (::poll(&fd, 1, 100) <= 0) continue;
        char buffer[256];
        ssize_t n = ::read(out[0], buffer, sizeof buffer);
        // Zero means the child has exited: the parent closed its own write end, so the pipe can
        // reach its end.
        if (n <= 0) break;
        output_.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    // Searched again, as the loop can end on the deadline before the last text was examined.
    if (std::regex_search(output_, match, listening)) {
        address_ = match[1];
        port_ = std::stoi(match[2]);
    } else {
        stop();
    }
}

PythonService::~PythonService() { stop(); }

void PythonService::stop() {
    // kill() with -1 would signal every process it may reach.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    auto deadline = Clock::now() + kStopLimit;
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Makes a second call, as from the destructor after a failed start, do nothing.
    pid_ = -1;
}

} // namespace qh
