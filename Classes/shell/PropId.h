// The ids under which the profile counts what the player holds (its "PropNum" entries), for the
// screens that pay, charge or check them by name.
#pragma once

namespace qh::PropId {

constexpr int kIngots = 1;
constexpr int kAimLine = 5;
constexpr int kBuddhaLight = 6;
constexpr int kRice = 7;
constexpr int kMeat = 8;
/// Above this much meat a purchase of more is refused as food full.
constexpr int kMostMeatToBuy = 99998;

} // namespace qh::PropId
