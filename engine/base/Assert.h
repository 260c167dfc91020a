// Assertions for programming errors. The handler logs and aborts by default;
// tests install one that records the failure so the code's fallback runs.
#pragma once

#include <functional>

namespace qh {

class Assert {
public:
    using Handler = std::function<void(const char* expression, const char* message, const char* file, int line)>;

    static void fail(const char* expression, const char* message, const char* file, int line);
    /// Replaces the handler; returns the previous one. An empty handler restores the default.
    static Handler setHandler(Handler handler);
};

/// Records assertion failures instead of aborting while it lives.
class AssertCapture {
public:
    AssertCapture();
    ~AssertCapture();
    AssertCapture(const AssertCapture&) = delete;
    AssertCapture& operator=(const AssertCapture&) = delete;
    int failures() const { return failures_; }
    const char* lastMessage() const { return last_; }

private:
    Assert::Handler previous_;
    int failures_ = 0;
    const char* last_ = "";
};

} // namespace qh

#define QH_ASSERT(cond, msg)                                                                                           \
    do {                                                                                                               \
        if (!(cond)) ::qh::Assert::fail(#cond, msg, __FILE__, __LINE__);                                               \
    } while (0)
