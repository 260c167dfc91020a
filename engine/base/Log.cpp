/*
 * Formats printf-style lines and hands each one to stderr, an optional file and the registered
 * sinks, whose settings sit in one state object made on first use. The debug and error calls build
 * the text and pass it to write, which does the handing out before it returns. LogCapture is such
 * a sink: it registers itself on construction, keeps copies of what it sees and unregisters when
 * destroyed.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <map>

namespace qh {

namespace {

struct LogState {
    bool echo = true;
    FILE* file = nullptr;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

// Formats in two passes: the first only measures, on a copy because vsnprintf uses up the list it
// is given. For "%d" with 42 it measures 2, and the second pass writes 2 characters plus the
// terminator. An empty result or a formatting error gives an empty string.
std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

} // namespace

void Log::debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    write(LogLevel::Debug, line);
}

void Log::error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    write(LogLevel::Error, line);
}

void Log::write(LogLevel level, const std::string& line) {
    LogState& s = state();
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", prefix, line.c_str());
        // Flushed per line, so the log is complete up to the last line if the process dies.
        std::fflush(s.file);
    }
    // Sinks run in id order and get the line without the prefix; the level tells them what it is.
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    if (s.file) std::fclose(s.file);
    // Cleared before the open, so the error logged on failure does not write to the closed file.
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        error("Log: cannot open log file \"%s\"", path.c_str());
        return false;
    }
    return true;
}

void Log::setEcho(bool echo) { state().echo = echo; }

int Log::addSink(Sink sink) {
    LogState& s = state();
    // Ids are not reused after removal, so a stale id cannot remove a later sink.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

LogCapture::LogCapture() {
    id_ = Log::addSink([this](LogLevel level, const std::string& line) {
        lines_.push_back(line);
        if (level == LogLevel::Error) errors_.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

int LogCapture::count(const std::string& text) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    for (const auto& l : lines_) n += l.find(text) != std::string::npos;
    return n;
}

int LogCapture::countErrors(const std::string& text) const {
    int n = 0;
    for (const auto& l : errors_) n += l.find(text) != std::string::npos;
    return n;
}

void LogCapture::clear() {
    lines_.clear();
    errors_.clear();
}

} // namespace qh
