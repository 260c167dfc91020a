// Pictures of the shop: idle, and with the detail panel out over the dimmed
// goods. Written to $QH_SNAPSHOT_DIR when it is set.
#include <string>

#include "ShopFixture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

TEST_F(ShopTest, SnapshotsShowTheGoodsAndTheDimmedDetailPanel) {
    hold(1, 1234);
    Shop* shop = preGameShop();
    ASSERT_NE(shop, nullptr);
    auto shot = [this](const char* name) {
        host().drawNow();
        keepSnapshot(host(), name);
    };
    shot("shop.png");
    const Vec2 bombCell = cell(shop, 2, false)->convertToWorldSpace({0, 0});
    const Color4B idle = host().pixelAt({400, 460});
    choose(shop, 2, false);
    shot("shop_detail.png");
    const Color4B dimmed = host().pixelAt({400, 460});
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, idle.r + idle.g + idle.b) << "the goods are dimmed behind the panel";
    EXPECT_GT(bombCell.y, 0);
}

} // namespace
} // namespace qh
