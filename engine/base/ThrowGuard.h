// The one place where exceptions from third-party readers stop. jsoncpp throws
// on some inputs (nesting past its stack limit, a member looked up in a number),
// and any library may throw std::bad_alloc on a file that asks for too much. A
// reader of outside input runs its library calls through ThrowGuard and reports
// the text in its own error line, so nothing thrown leaves the module.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qh {

class ThrowGuard {
public:
    /// Runs `work`; nothing when it returned, otherwise the text of what it threw.
    static std::optional<std::string> run(const std::function<void()>& work) noexcept;
};

} // namespace qh
