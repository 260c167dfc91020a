// The goods cells: the rows' order, what each cell shows, and a disabled cell
// ignoring taps.
#include <string>

#include "ShopFixture.h"

namespace qh {
namespace {

// The two rows number their goods separately: id 4 stands in both, as a money goods in the first
// and an ingot goods in the second, so each cell is checked for its isPay as well as its id.
TEST_F(ShopTest, TheRowsHoldTheirGoodsInDisplayOrder) {
    Shop* shop = preGameShop();
    ASSERT_NE(shop, nullptr);
    struct Row {
        const std::vector<RefPtr<ShopCeil>>& cells;
        std::vector<int> ids;
        bool isPay;
    } rows[] = {{shop->getPayCeils(), {6, 4, 8, 9}, true}, {shop->getPropCeils(), {4, 2, 3, 5}, false}};
    for (const Row& row : rows) {
        // Fatal on a mismatch, because the loop below indexes the cells by the length of the id
        // list.
        ASSERT_EQ(row.cells.size(), row.ids.size());
        float lastX = -1e9f;
        for (size_t i = 0; i < row.ids.size(); ++i) {
            ShopCeil* cell = row.cells[i].get();
            EXPECT_EQ(cell->getId(), row.ids[i]);
            EXPECT_EQ(cell->getIsPay(), row.isPay);
            EXPECT_EQ(cell->getNum() == nullptr, row.isPay) << "only an ingot goods shows its count";
            const float x = centreOf(cell->getMenuItem()).x;
            EXPECT_GT(x, lastX) << "left to right";
            EXPECT_NEAR(x, cell->convertToWorldSpace({0, 0}).x, 1) << "the button lies over its cell";
            lastX = x;
        }
    }
}

TEST_F(ShopTest, ACellShowsAtMost99HeldAndOneCountLabel) {
    // One digit sits at x 20 and two digits at x 11. A held count of 150 is shown as "99" and so
    // takes the two-digit place.
    struct Case {
        int held;
        const char* shown;
        float x;
    } cases[] = {{0, "0", 20}, {9, "9", 20}, {10, "10", 11}, {99, "99", 11}, {150, "99", 11}};
    Shop* shop = preGameShop();
    ShopCeil* bombs = cell(shop, 2, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        hold(2, c.held);
        // Drawn twice on purpose: a redraw that added a label instead of replacing the old one
        // would make the count below 2.
        bombs->updateNum();
        bombs->updateNum();
        LabelAtlas* label = bombs->getNum();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        EXPECT_EQ(label->getPositionX(), c.x);
        int labels = 0;
        for (Node* child : label->getParent()->getChildren()) labels += dynamic_cast<LabelAtlas*>(child) != nullptr;
        EXPECT_EQ(labels, 1);
    }
}

TEST_F(ShopTest, ADisabledCellIgnoresTapsAndReactsOnceEnabled) {
    Shop* shop = preGameShop();
    ShopCeil* bombs = cell(shop, 2, false);
    bombs->setTouchEnabled(false);
    // The same tap is sent before and after enabling, so only the enabled state can explain the
    // different result; -1 means nothing is selected.
    choose(shop, 2, false);
    EXPECT_EQ(shop->getSelectId(), -1);
    EXPECT_FALSE(shop->isBlocked());
    bombs->setTouchEnabled(true);
    choose(shop, 2, false);
    EXPECT_EQ(shop->getSelectId(), 2);
}

} // namespace
} // namespace qh
