/*
 * Inverts the target's visibility on each update, so a second update would undo the first.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/scene/Node.h"

namespace qh {

ToggleVisibility* ToggleVisibility::create() { return makeAutoreleased<ToggleVisibility>(); }

void ToggleVisibility::update(float t) {
    if (target_) target_->setVisible(!target_->isVisible());
}

} // namespace qh
