// What the bot does on a results screen now and then before it goes on: it
// chooses one of the paid offers and asks to buy it, so that the purchase
// dialog and the platform's answer (approved, declined or never given) are
// played. Every third results screen; the first and second offer in turn.
#pragma once

#include <optional>

#include "engine/base/Vec2.h"

namespace qh {

class ScreenLayer;

class ResultsVisit {
public:
    /// The results screen's next tap, given the taps made on it so far; none once the offer has
    /// been asked for, or on a screen where the bot asks for none.
    static std::optional<Vec2> nextTap(ScreenLayer& results, int made);
    /// A new bot counts its results screens from none.
    static void startOver();
};

} // namespace qh
