// Debug and error log. Lines go to stderr (and to a file when one is set);
// tests install a capture to assert on what was logged.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qh {

enum class LogLevel { Debug, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void write(LogLevel level, const std::string& line);

    /// Also writes every line to this file (appending); empty path stops it.
    static bool setFile(const std::string& path);
    /// When false, nothing goes to stderr (captures and the file still get lines).
    static void setEcho(bool echo);
    /// Adds a sink; returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

/// Collects log lines while it lives; used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& lines() const { return lines_; }
    /// Number of captured lines (any level) that contain the text.
    int count(const std::string& text) const;
    /// Number of error lines that contain the text.
    int countErrors(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }
    void clear();

private:
    int id_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};

} // namespace qh
