/*
 * Builds the item id of a paid item from its PayId, logging and answering empty text when the
 * number is out of range.
 */
#include "Classes/shell/BridgeMessage.h"

#include "engine/base/Log.h"

#include <cstdio>

namespace qh {

std::string BridgeMessage::itemId(PayId payId) {
    if (payId < kMinPayId || payId > kMaxPayId) {
        Log::error("Quarryhook2 BridgeMessage itemId  _payId = %d  bigger than %d", payId, kMaxPayId);
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, kItemIdFormat, payId);
    return text;
}

} // namespace qh
