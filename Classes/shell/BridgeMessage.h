// The messages the game exchanges with the application side over the engine's
// Bridge: the names it sends, the purchase reply's callback and group, the keys
// of the purchase maps, and the item id of a paid item. Depends on engine/base.
#pragma once

#include <string>

namespace qh {

/// A paid item: 2, 4, 6, 7, 8 or 9 are sold.
using PayId = int;

class BridgeMessage {
public:
    /// The main screen has entered the scene.
    static constexpr const char* kHome = "home";
    /// The world map has entered the scene.
    static constexpr const char* kBigMap = "bigMap";
    /// A gate list has entered the scene.
    static constexpr const char* kLevel = "level";
    /// The player asks to rate the game.
    static constexpr const char* kRate = "rate";
    /// The player asks to share the game.
    static constexpr const char* kShare = "share";
    /// The player asks for more games.
    static constexpr const char* kMore = "more";
    /// The pause menu has opened over a normal or challenge game.
    static constexpr const char* kPause = "pause";
    /// The results screen of a won game is built.
    static constexpr const char* kWin = "win";
    /// The results screen of a lost game is built.
    static constexpr const char* kFail = "fail";
    /// Purchase request; its value map holds kInAppTypeKey.
    static constexpr const char* kPurchase = "purchase";

    /// Callback name under which the application side answers a purchase.
    static constexpr const char* kPurchaseResultSelector = "purchaseResultSelector";
    /// Callback group of the purchase reply, removed when the purchase dialog goes.
    static constexpr const char* kPaySelectorGroup = "PaySelector";
    /// Key of the item id in the purchase request.
    static constexpr const char* kInAppTypeKey = "inAppType";
    /// Key of the item id in a confirmed purchase's reply.
    static constexpr const char* kIdKey = "ID";
    /// printf format of an item id, given the PayId.
    static constexpr const char* kItemIdFormat = "quarryhook.goods_%d";

    /// Lowest and highest PayId that itemId accepts.
    static constexpr PayId kMinPayId = 1;
    static constexpr PayId kMaxPayId = 9;

    /// The item id of a PayId ("quarryhook.goods_6"); empty (and logged) outside kMinPayId..kMaxPayId.
    static std::string itemId(PayId payId);
};

} // namespace qh
