/*
 * Pins down the strings exchanged over the bridge: the fixed message names and keys, and the item
 * ids built from a pay id, including the logged empty result for ids out of range.
 */
#include "Classes/shell/BridgeMessage.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace qh {
namespace {

TEST(BridgeMessageTest, NamesAreTheOnesTheApplicationSideListensFor) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {BridgeMessage::kHome, "home"},
        {BridgeMessage::kBigMap, "bigMap"},
        {BridgeMessage::kLevel, "level"},
        {BridgeMessage::kRate, "rate"},
        {BridgeMessage::kShare, "share"},
        {BridgeMessage::kMore, "more"},
        {BridgeMessage::kPause, "pause"},
        {BridgeMessage::kWin, "win"},
        {BridgeMessage::kFail, "fail"},
        {BridgeMessage::kPurchase, "purchase"},
        {BridgeMessage::kPurchaseResultSelector, "purchaseResultSelector"},
        {BridgeMessage::kPaySelectorGroup, "PaySelector"},
        {BridgeMessage::kInAppTypeKey, "inAppType"},
        {BridgeMessage::kIdKey, "ID"},
    };
    // Compares the characters, not the pointers, so a change of case alone fails.
    for (const Case& c : cases) EXPECT_STREQ(c.name, c.expected);
}

TEST(BridgeMessageTest, ItemIdOfEverySoldItem) {
    // Pay id 4, for example, must give "quarryhook.goods_4".
    for (PayId id : {2, 4, 6, 7, 8, 9}) EXPECT_EQ(BridgeMessage::itemId(id), "quarryhook.goods_" + std::to_string(id));
}

TEST(BridgeMessageTest, ItemIdOutsideTheRangeIsLoggedAndEmpty) {
    LogCapture log;
    // 0 and 10 sit right at the edges, and the two int limits cover the extremes.
    for (PayId id : {0, -1, 10, INT_MIN, INT_MAX}) {
        EXPECT_EQ(BridgeMessage::itemId(id), "") << id;
        // The id is part of the message, so one capture can serve all five ids and still count one
        // error for each.
        EXPECT_EQ(
            log.countErrors("Quarryhook2 BridgeMessage itemId  _payId = " + std::to_string(id) + "  bigger than 9"), 1)
            << id;
    }
}

} // namespace
} // namespace qh
