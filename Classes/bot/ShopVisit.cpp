#include "Classes/bot/ShopVisit.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "Classes/bot/GateRecord.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/Prop.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace qh {

namespace {

constexpr int kIngots = 1;
// The goods row of props, in the order the shop lays it out, and the bot's order of wanting them.
constexpr int kPropRow[] = {4, 2, 3, 5};
constexpr int kWanted[] = {3, 2, 4};
// Of each prop it wants one held, and one more for each loss on the gate up to this many.
constexpr int kMostStock = 4;

const GateRecord* record = nullptr;

/// The prop the bot buys on this visit, or none.
std::optional<int> wantedProp() {
    const Global& global = *Global::getInstance();
    Player& player = *Player::getInstance();
    const int gate = global.getSelectGateId();
    if (global.getChallengeLevel() != 0 || player.getGateLeverStatusByGateId(gate) > 0) return std::nullopt;
    const int stock = std::min(kMostStock, 1 + (record ? record->lostOn(gate) : 0));
    for (int prop : kWanted) {
        if (player.getPropNum(prop) < stock && player.getPropNum(kIngots) >= Prop::getPrice(prop)) return prop;
    }
    return std::nullopt;
}

/// The cell button of a prop: the goods' buttons stand in one menu of their own, the four money
/// goods first, then the prop row.
MenuItem* cellOf(ScreenLayer& shop, int prop) {
    constexpr size_t kMoneyCells = 4;
    for (Menu* menu : SceneReader::findAll<Menu>(&shop)) {
        std::vector<MenuItem*> goods;
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (item && item->getSelectorName().empty()) goods.push_back(item);
        }
        if (goods.size() != kMoneyCells + std::size(kPropRow)) continue;
        for (size_t i = 0; i < std::size(kPropRow); ++i) {
            if (kPropRow[i] == prop) return goods[kMoneyCells + i];
        }
    }
    return nullptr;
}

std::optional<Vec2> tapOn(MenuItem* item) {
    if (!item) return std::nullopt;
    return SceneReader::tapPointOf(item);
}

// The visit under way: the shop it is in and whether it has bought there.
WeakRef<ScreenLayer> visited;
bool bought = false;
// Taps a visit may spend waiting for the goods to take taps.
constexpr int kMostTaps = 12;

} // namespace

void ShopVisit::startOver(const GateRecord* gates) {
    record = gates;
    visited = nullptr;
    bought = false;
}

void ShopVisit::forget(const GateRecord* gates) {
    if (record == gates) record = nullptr;
}

std::optional<Vec2> ShopVisit::nextTap(ScreenLayer& shop, int made) {
    if (visited.get() != &shop) {
        visited = &shop;
        bought = false;
    }
    if (made >= kMostTaps) return std::nullopt;
    const std::optional<int> prop = bought ? std::nullopt : wantedProp();
    // The goods panel is open while the shop is blocked for it.
    MenuItem* buy = shop.isBlocked() ? SceneReader::findButton(&shop, "OnBuy") : nullptr;
    if (buy) {
        if (!prop) return tapOn(SceneReader::findButton(&shop, "OnOff"));
        bought = true;
        return tapOn(buy);
    }
    if (!prop || shop.isBlocked()) return std::nullopt;
    // While the goods are still coming in, their cell does not take the tap yet: it is tried again.
    return tapOn(cellOf(shop, *prop));
}

} // namespace qh
