/*
 * Runs a callable and turns whatever it throws into text, an empty optional meaning it returned
 * normally.
 */
#include "engine/base/ThrowGuard.h"

#include <exception>
#include <new>

namespace qh {

std::optional<std::string> ThrowGuard::run(const std::function<void()>& work) noexcept {
    try {
        work();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // Caught ahead of its base std::exception, whose handler would otherwise take it.
        return std::string("out of memory"); // short enough to need no allocation itself
    } catch (const std::exception& e) { return std::string(e.what()); } catch (...) {
        return std::string("unknown exception");
    }
}

} // namespace qh
