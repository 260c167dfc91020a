/*
 * Hides the target whatever t is; without a target, does nothing.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace qh {

Hide* Hide::create() { return makeAutoreleased<Hide>(); }

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

} // namespace qh
