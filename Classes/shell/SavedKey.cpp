/*
 * Carries out the rows of the key table: builds an indexed store key, checks an id against the
 * kind of ids its row takes, and works out first-run values. Range and hidden-gate checks are left
 * to Global, so its limits and the table's must agree.
 */
#include "Classes/shell/SavedKey.h"

#include "Classes/shell/Global.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <limits>

namespace qh {

// The header repeats these limits because it does not include Global; a change on one side alone
// stops the build here.
static_assert(savedKey(SavedKeyId::GateOn).range.high == Global::kMaxGateId);
static_assert(savedKey(SavedKeyId::GateLever).range.high == Global::kMaxGateId);
static_assert(SavedKey::kHideGateCount == Global::kHideGateCount);

std::string SavedKey::keyFor(int index) const {
    if (ids == Ids::None) return pattern;
    char text[128];
    std::snprintf(text, sizeof text, pattern, index);
    return text;
}

bool SavedKey::takes(const char* operation, int index) const {
    switch (ids) {
    case Ids::None: return true;
    case Ids::Range: return Global::checkRange("DateManger", operation, "index", index, range.low, range.high);
    case Ids::HideGates: return Global::checkHideGate("DateManger", operation, index);
    case Ids::Cartoons:
        for (int id : kCartoonIds) {
            if (id == index) return true;
        }
        Log::error("Quarryhook2 DateManger %s  _cartoonId = %d  not a CartoonId", operation, index);
        return false;
    }
    return false;
}

int SavedKey::firstRunValue(int index, int today) const {
    switch (firstRun) {
    case FirstRun::Today: return today;
    // Mask 0b10011 gives true for ids 0, 1 and 4; the bounds keep the shift count below the width
    // of an int.
    case FirstRun::TrueFor: return index >= 0 && index < 31 && (first >> index & 1);
    default: return first;
    }
}

int SavedKey::propCap(int propId) {
    if (propId == 2 || propId == 3 || propId == 4) return 99;
    if (propId == 7 || propId == 8) return 99999;
    return std::numeric_limits<int>::max();
}

int SavedKey::hideGateId(int slot) { return Global::getHideGateIdBySlot(slot); }

} // namespace qh
