// Runs finite actions side by side; it lasts as long as the longest, and each
// ends at its own duration.
#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace qh {

class Spawn : public ActionInterval {
public:
    /// Runs `actions` together; null entries are skipped with an error line.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// Runs the given actions together; null entries are skipped with an error line.
    template <typename... Rest>
        requires(std::convertible_to<Rest, FiniteTimeAction*>&&...)
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    /// Use create(); public for makeAutoreleased.
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> running_; // started and not yet given t = 1
};

} // namespace qh
