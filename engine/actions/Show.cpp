/*
 * Makes the target visible on each update, whatever the progress; without a target nothing
 * happens.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace qh {

Show* Show::create() { return makeAutoreleased<Show>(); }

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

} // namespace qh
