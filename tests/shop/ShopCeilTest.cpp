// The goods cells: the rows' order, what each cell shows, a disabled cell
// ignoring taps, and the variant cell with a menu of its own.
#include <string>

#include "Classes/shop/ShopCeilSpecail.h"
#include "ShopFixture.h"
#include "engine/base/Log.h"

namespace qh {
namespace {

TEST_F(ShopTest, TheRowsHoldTheirGoodsInDisplayOrder) {
    Shop* shop = preGameShop();
    ASSERT_NE(shop, nullptr);
    struct Row {
        // A reference into the shop's own list, so the rows are valid only as long as the shop
        // lives.
        const std::vector<RefPtr<ShopCeil>>& cells;
        std::vector<int> ids;
        bool isPay;
        float y;
    } rows[] = {{shop->getPayCeils(), {6, 4, 8, 9}, true, 300}, {shop->getPropCeils(), {4, 2, 3, 5}, false, 167}};
    // Four columns about the screen's middle, the money row above the ingot row.
    const float columns[] = {268, 362, 458, 552};
    ASSERT_NE(shop->getPageMenu(), nullptr);
    EXPECT_EQ(shop->getPageMenu()->getPosition(), Vec2(400, 240)) << "buttons are placed from the screen centre";
    for (const Row& row : rows) {
        ASSERT_EQ(row.cells.size(), row.ids.size());
        // Starts far below any screen position, so the first cell passes the left-to-right check.
        float lastX = -1e9f;
        for (size_t i = 0; i < row.ids.size(); ++i) {
            ShopCeil* cell = row.cells[i].get();
            EXPECT_EQ(cell->convertToWorldSpace({0, 0}), Vec2(columns[i], row.y)) << "cell " << i;
            EXPECT_EQ(cell->getId(), row.ids[i]);
            EXPECT_EQ(cell->getIsPay(), row.isPay);
            // Ties two facts together: a money cell must have no count label and an ingot cell
            // must have one.
            EXPECT_EQ(cell->getNum() == nullptr, row.isPay) << "only an ingot goods shows its count";
            const float x = centreOf(cell->getMenuItem()).x;
            EXPECT_GT(x, lastX) << "left to right";
            // The button lives in the page menu and not in the cell, so the two are placed
            // separately and have to be compared in world space.
            EXPECT_NEAR(x, cell->convertToWorldSpace({0, 0}).x, 1) << "the button lies over its cell";
            lastX = x;
            // Stops the test before front() is called on an empty list, which would be undefined.
            ASSERT_FALSE(cell->getChildren().empty());
            int badges = 0;
            // The pictures hang under the cell's first child. Both badges are expected on each
            // cell, at the same offset, whatever the goods.
            for (Node* child : cell->getChildren().front()->getChildren()) {
                auto* sprite = dynamic_cast<Sprite*>(child);
                if (!sprite || (sprite->getPictureName() != "shop/shops_tuijian.png" &&
                                sprite->getPictureName() != "shop/shops_tejia.png"))
                    continue;
                ++badges;
                EXPECT_EQ(sprite->getPosition(), Vec2(-20, 20)) << sprite->getPictureName();
            }
            EXPECT_EQ(badges, 2) << "cell " << i;
        }
    }
}

TEST_F(ShopTest, ACellShowsAtMost99HeldAndOneCountLabel) {
    struct Case {
        int held;
        const char* shown;
        // The label's x depends on the number of digits: one digit stands at 20, two at 11. A held
        // count of 150 is shown as 99 and is placed like any two-digit number.
        float x;
    } cases[] = {{0, "0", 20}, {9, "9", 20}, {10, "10", 11}, {99, "99", 11}, {150, "99", 11}};
    Shop* shop = preGameShop();
    ShopCeil* bombs = cell(shop, 2, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        hold(2, c.held);
        bombs->updateNum();
        // The second call, with nothing changed, must leave a single label behind and not add
        // another on top.
        bombs->updateNum();
        LabelAtlas* label = bombs->getNum();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        EXPECT_EQ(label->getPosition(), Vec2(c.x, -38));
        int labels = 0;
        // Counts all number labels beside the current one, so an old label left in the cell would
        // make this 2.
        for (Node* child : label->getParent()->getChildren()) labels += dynamic_cast<LabelAtlas*>(child) != nullptr;
        EXPECT_EQ(labels, 1);
    }
}

TEST_F(ShopTest, ADisabledCellIgnoresTapsAndReactsOnceEnabled) {
    Shop* shop = preGameShop();
    ShopCeil* bombs = cell(shop, 2, false);
    bombs->setTouchEnabled(false);
    choose(shop, 2, false);
    // -1 stands for no selection. The shop must not be blocked either, so the tap has to stop at
    // the cell and not reach the shop at all.
    EXPECT_EQ(shop->getSelectId(), -1);
    EXPECT_FALSE(shop->isBlocked());
    bombs->setTouchEnabled(true);
    choose(shop, 2, false);
    EXPECT_EQ(shop->getSelectId(), 2);
}

// The variant cell keeps its button in a menu of its own, under the cell, and leaves the shop's page
// menu alone; it reports to the shop, refuses taps while disabled and shows its own money pictures.
TEST_F(ShopTest, TheSpecialCellReportsThroughItsOwnMenu) {
    Shop* shop = preGameShop();
    // Taken before the cell is created, to show that creating it adds nothing to the shared page
    // menu.
    const size_t pageItems = shop->getPageMenu()->getChildrenCount();
    hold(2, 7);
    // The cell has no parent yet, so this reference keeps it alive until the shop takes it as a
    // child.
    RefPtr<ShopCeilSpecail> bombs = ShopCeilSpecail::create(1, 2, shop, false);
    ASSERT_NE(bombs, nullptr);
    EXPECT_EQ(shop->getPageMenu()->getChildrenCount(), pageItems);
    ASSERT_NE(bombs->getMenu(), nullptr);
    EXPECT_EQ(bombs->getMenu()->getParent(), bombs.get());
    // A negative order draws the menu before the cell's own content, so the button lies beneath
    // the pictures.
    EXPECT_EQ(bombs->getMenu()->getLocalZOrder(), -1);
    EXPECT_EQ(bombs->getMenuItem()->getParent(), bombs->getMenu());
    ASSERT_NE(bombs->getNum(), nullptr);
    EXPECT_EQ(bombs->getNum()->getString(), "7");
    // Passing another id here must not change which goods the cell sells: it keeps id 2, which is
    // also what the shop receives on the tap below.
    bombs->setImageAndPriceById(3);
    EXPECT_EQ(bombs->getId(), 2);
    bombs->setPosition(400, 240);
    // The high order puts the cell above the rest of the shop, so a tap at the screen centre meets
    // its button first.
    shop->addChild(bombs.get(), 10000);
    bombs->setTouchEnabled(false);
    press(bombs->getMenuItem());
    EXPECT_EQ(shop->getSelectId(), -1);
    bombs->setTouchEnabled(true);
    press(bombs->getMenuItem());
    EXPECT_EQ(shop->getSelectId(), 2);

    const struct {
        int payId;
        const char* picture;
    } money[] = {{4, "shop/shops_jifei2.png"},
                 {6, "shop/shops_jifei3.png"},
                 {8, "shop/shops_jifei3.png"},
                 {9, "shop/shops_jifei3.png"}};
    for (const auto& m : money) {
        SCOPED_TRACE(m.payId);
        // The packs are only looked at and never added to the shop, so each goes away at the end
        // of its round.
        RefPtr<ShopCeilSpecail> pack = ShopCeilSpecail::create(1, m.payId, shop, true);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->getNum(), nullptr);
        Node* content = pack->getChildren().front();
        int shown = 0;
        for (Node* child : content->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            // Counts matching sprites, so a missing picture and a doubled one both fail. Ids 6, 8
            // and 9 share one picture, while 4 has its own.
            shown += sprite && sprite->getPictureName() == m.picture;
        }
        EXPECT_EQ(shown, 1);
    }
    LogCapture log;
    // Id 5 is among the ingot goods, but with the money flag there is nothing to build: create
    // returns null and logs exactly one error. The capture starts just before, so errors from
    // earlier cells would not count.
    EXPECT_EQ(ShopCeilSpecail::create(1, 5, shop, true), nullptr);
    EXPECT_EQ(log.countErrors("ShopCeilSpecail::create"), 1);
}

} // namespace
} // namespace qh
