// Puts a node at a position at once.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace qh {

class Place : public ActionInstant {
public:
    /// Sets the position to `position` (parent space, points).
    static Place* create(Vec2 position);
    /// Use create(); public for makeAutoreleased.
    explicit Place(Vec2 position);

    void update(float t) override;

private:
    Vec2 position_;
};

} // namespace qh
