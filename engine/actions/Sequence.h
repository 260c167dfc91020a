// Runs finite actions one after another. Each gets exactly its share of the
// whole duration; instants fire in order at their moment; an action that ends on
// a frame gets its final t = 1 before the next one starts.
#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace qh {

class Sequence : public ActionInterval {
public:
    /// Runs `actions` in order; null entries are skipped with an error line.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// Runs the given actions in order; null entries are skipped with an error line.
    template <typename... Rest>
        requires(std::convertible_to<Rest, FiniteTimeAction*>&&...)
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    /// Use create(); public for makeAutoreleased.
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_; // seconds from the start at which each action ends
    std::size_t current_ = 0;  // first action not yet finished
    bool currentStarted_ = false;
};

} // namespace qh
