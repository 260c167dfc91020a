// The player's answer to an open purchase dialog in a host test: approved,
// the store's reply is queued on the scripted bridge and "OnBuy" pressed;
// declined, "OnOff". The dialog then closes over the next frames.
#pragma once

#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/PayInfoLayer.h"
#include "engine/base/Value.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "hosts/headless/HeadlessHost.h"

namespace qh {

inline void answerPurchase(HeadlessHost& host, PayInfoLayer& pay, bool approved) {
    if (!approved) {
        pay.onMenuItemOffClicked(nullptr);
        return;
    }
    ValueMap reply;
    reply[BridgeMessage::kIdKey] = pay.getItemId();
    host.bridge().answerWith(BridgeMessage::kPurchase, BridgeMessage::kPurchaseResultSelector, Value(reply));
    pay.onMenuItemBuyClicked(nullptr);
}

} // namespace qh
