/*
 * Keeps a sequence's length at zero or more and inserts its callbacks sorted by time.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>

namespace qh {

Timeline::Timeline(std::string name, float duration, std::string chainTo)
    : name_(std::move(name)), duration_(std::max(0.0f, duration)), chainTo_(std::move(chainTo)) {}

void Timeline::addCallback(Callback callback) {
    // Adding time 1 to times 0, 1, 2 inserts at index 2.
    auto at = std::upper_bound(callbacks_.begin(), callbacks_.end(), callback.time,
                               [](float t, const Callback& c) { return t < c.time; });
    callbacks_.insert(at, std::move(callback));
}

} // namespace qh
