/*
 * Sends a failed assertion to the installed handler, after which the caller carries on, or logs it
 * and aborts when no handler is set.
 */
#include "engine/base/Assert.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace qh {

namespace {
Assert::Handler& handler() {
    static Assert::Handler h;
    return h;
}
} // namespace

void Assert::fail(const char* expression, const char* message, const char* file, int line) {
    if (handler()) {
        handler()(expression, message, file, line);
        return;
    }
    Log::error("assertion failed: %s (%s) at %s:%d", message, expression, file, line);
    std::abort();
}

Assert::Handler Assert::setHandler(Handler h) {
    Handler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

AssertCapture::AssertCapture() {
    // The handler holds this object's address, so nested captures must end in reverse order of
    // creation. Only the message pointer is kept; its text must outlive the capture, as a string
    // literal does.
    previous_ = Assert::setHandler([this](const char*, const char* message, const char* file, int line) {
        ++failures_;
        last_ = message;
        Log::error("assertion failed: %s at %s:%d", message, file, line);
    });
}

AssertCapture::~AssertCapture() { Assert::setHandler(std::move(previous_)); }

} // namespace qh
