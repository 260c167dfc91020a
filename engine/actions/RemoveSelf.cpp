/*
 * Detaches the target from its parent with cleanup on, or does nothing without one.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace qh {

RemoveSelf* RemoveSelf::create() { return makeAutoreleased<RemoveSelf>(); }

void RemoveSelf::update(float t) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

} // namespace qh
