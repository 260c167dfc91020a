/*
 * Chains engine actions into one 1.5-second effect; the FadeTo starts at the full opacity the
 * FadeIn reached, so it serves as a delay.
 */
#include "Classes/game/HudActions.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace qh {

FiniteTimeAction* HudActions::flyIn(Vec2 end) {
    return Sequence::create(Spawn::create(FadeIn::create(0.3f), MoveTo::create(0.3f, end)), FadeTo::create(1.0f, 255),
                            FadeOut::create(0.2f));
}

} // namespace qh
