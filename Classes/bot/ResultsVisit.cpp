#include "Classes/bot/ResultsVisit.h"

#include <string_view>

#include "Classes/bot/SceneReader.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Ref.h"
#include "engine/scene/MenuItem.h"

namespace qh {

namespace {

constexpr int kEvery = 3;
// Taps a visit may spend waiting for the offers to take taps after the stars have played.
constexpr int kMostTaps = 8;

WeakRef<ScreenLayer> seen;
int screens = 0;
bool asked = false;

/// Where the button stands, whether it takes taps yet or not.
std::optional<Vec2> placeOf(std::string_view selector, ScreenLayer& results) {
    std::optional<Vec2> at;
    SceneReader::visit(&results, [&](Node* n) {
        auto* item = dynamic_cast<MenuItem*>(n);
        if (!at && item && item->getSelectorName() == selector) at = SceneReader::tapPointOf(item);
    });
    return at;
}

} // namespace

void ResultsVisit::startOver() {
    seen = nullptr;
    screens = 0;
    asked = false;
}

std::optional<Vec2> ResultsVisit::nextTap(ScreenLayer& results, int made) {
    if (seen.get() != &results) {
        seen = &results;
        ++screens;
        asked = false;
    }
    if (screens % kEvery != 0 || asked || made >= kMostTaps) return std::nullopt;
    // Even taps choose an offer, odd ones ask to buy it; while the board is still coming in they do
    // nothing and are made again.
    if (made % 2 == 0) return placeOf((screens / kEvery) % 2 ? "OnSelect2" : "OnSelect3", results);
    asked = SceneReader::findButton(&results, "OnBuy") != nullptr;
    return placeOf("OnBuy", results);
}

} // namespace qh
