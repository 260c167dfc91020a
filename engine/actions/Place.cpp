/*
 * Sets the stored position on the target, ignoring t; without a target, nothing happens.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace qh {

Place* Place::create(Vec2 position) { return makeAutoreleased<Place>(position); }

Place::Place(Vec2 position) : position_(position) {}

void Place::update(float t) {
    if (target_) target_->setPosition(position_);
}

} // namespace qh
