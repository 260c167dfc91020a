/*
 * Drives a TableView of 40-high rows in a 100-high view through scrolling, dragging, tapping,
 * reloading and drawing. Rows serves the table as data source and delegate at once and records how
 * many cells were built, which rows were touched and how often it was told of a scroll. The tests
 * set an offset or send touches through the dispatcher, then compare the visible cells with rows
 * computed from plain arithmetic. An offset counts downwards from the top of row 0, while world y
 * grows upwards, so a larger offset raises the rows.
 */
#include "engine/ui/TableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "UiTest.h"

namespace qh {
namespace {

// Does not divide the view height evenly: at offset 0, rows 0 and 1 take 80 and row 2, at 80 to
// 120, is cut by the bottom edge.
constexpr float kRow = 40;
constexpr Size kView{200, 100};
constexpr Vec2 kOrigin{100, 100}; // the view spans x 100..300, y 100..200
constexpr float kViewTop = kOrigin.y + kView.height;

struct Rows : TableViewDataSource, TableViewDelegate {
    size_t count = 50;
    int created = 0;
    std::vector<size_t> touched;
    int scrolls = 0;

    size_t cellCount(TableView&) override { return count; }
    Size cellSize(TableView&, size_t) override { return {kView.width, kRow}; }
    // The index is ignored because the rows look alike, so a reused cell needs no refilling. Since
    // created grows only when nothing can be dequeued, a small final count proves that cells are
    // recycled.
    TableViewCell* cellAt(TableView& table, size_t) override {
        if (TableViewCell* reused = table.dequeueCell()) return reused;
        ++created;
        TableViewCell* cell = TableViewCell::create();
        cell->addChild(LayerColor::create({0, 200, 0, 255}, kView.width, kRow - 2));
        return cell;
    }
    void cellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.getIndex()); }
    void scrolled(TableView&) override { ++scrolls; }
};

class TableViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The first test reads the cells without running a frame, so the table has to be filled by
        // the end of SetUp.
        table = TableView::create(&rows, kView);
        table->setDelegate(&rows);
        table->setPosition(kOrigin);
        scene->addChild(table);
    }

    // Keeps the order of visibleCells, and the tests compare whole vectors, so cells must come in
    // ascending row order.
    std::vector<size_t> shown() const {
        std::vector<size_t> indices;
        for (TableViewCell* c : table->visibleCells()) indices.push_back(c->getIndex());
        return indices;
    }
    // Rows overlapping the view at an offset, worked out independently of the table.
    static std::vector<size_t> expectedRows(float offset, size_t count) {
        std::vector<size_t> indices;
        for (size_t i = 0; i < count; ++i) {
            // Both comparisons are strict, so a row that merely touches an edge is left out. At
            // offset 40, row 0 ends at 40 and is out, while row 3 starts at 120, before 140, and
            // is in.
            if (i * kRow < offset + kView.height && (i + 1) * kRow > offset) indices.push_back(i);
        }
        return indices;
    }
    // World y of the top edge of a shown row.
    float topOf(size_t index) const {
        TableViewCell* c = table->cellAtIndex(index);
        // A cell's origin is its bottom left corner, so its top is at local y kRow. The -1 for a
        // row without a cell cannot match a real position, as shown rows have their top above y
        // 100.
        return c ? c->convertToWorldSpace({0, kRow}).y : -1;
    }

    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, ShowsOnlyTheRowsInViewWithRowZeroAtTheTop) {
    EXPECT_EQ(shown(), (std::vector<size_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(topOf(0), kViewTop);
    EXPECT_FLOAT_EQ(topOf(1), kViewTop - kRow);
    EXPECT_FLOAT_EQ(table->getMaxOffset(), 50 * kRow - kView.height);
    EXPECT_EQ(rows.created, 3);
}

TEST_F(TableViewTest, ScrollingThroughEveryRowReusesABoundedSetOfCells) {
    // Steps of 7 share no factor with 40, so the offsets meet the row edges at every whole
    // remainder. Remainders 0 to 20 show three rows and 21 to 39 show four.
    for (float offset = 0; offset <= table->getMaxOffset(); offset += 7) {
        table->setContentOffset(offset);
        ASSERT_EQ(shown(), expectedRows(offset, 50)) << "offset " << offset;
        // At offset 50, row 1 has its top at 200 + 50 - 40 = 210, which is 10 above the view.
        for (size_t i : shown()) ASSERT_FLOAT_EQ(topOf(i), kViewTop + offset - i * kRow) << "row " << i;
        frame();
    }
    // At most four rows of 40 overlap a view of 100.
    EXPECT_LE(rows.created, 4);
    // Offsets out of range are clamped rather than refused: this one ends at 1900, where the
    // bottom of row 49 rests on the bottom of the view.
    table->setContentOffset(1e9f);
    EXPECT_EQ(shown(), (std::vector<size_t>{47, 48, 49}));
    EXPECT_FLOAT_EQ(table->getContentOffset(), table->getMaxOffset());
    EXPECT_FLOAT_EQ(table->cellAtIndex(49)->convertToWorldSpace({0, 0}).y, kOrigin.y);
    table->setContentOffset(-30);
    EXPECT_EQ(table->getContentOffset(), 0);
    EXPECT_EQ(shown(), (std::vector<size_t>{0, 1, 2}));
}

TEST_F(TableViewTest, DragScrollsWithTheFingerAndStopsAtBothEnds) {
    Vec2 start{200, 150};
    touch(TouchPhase::Began, start);
    touch(TouchPhase::Moved, start + Vec2(0, 5)); // within the threshold
    EXPECT_EQ(table->getContentOffset(), 0);
    // The offset becomes the full 30, so the distance used up by the threshold is not lost once
    // the drag starts.
    touch(TouchPhase::Moved, start + Vec2(0, 30));
    EXPECT_FLOAT_EQ(table->getContentOffset(), 30);
    touch(TouchPhase::Moved, start + Vec2(0, 50));
    EXPECT_FLOAT_EQ(table->getContentOffset(), 50);
    EXPECT_EQ(shown(), expectedRows(50, 50));
    // The finger goes 250 down from offset 50, which would give -200 and is clamped to 0.
    touch(TouchPhase::Moved, start + Vec2(0, -200)); // far past the top
    EXPECT_EQ(table->getContentOffset(), 0);
    // The 10 is measured from the last finger position. Were the unclamped -200 kept, the finger
    // would have to make up that distance before the rows moved.
    touch(TouchPhase::Moved, start + Vec2(0, -190)); // turning back moves at once
    EXPECT_FLOAT_EQ(table->getContentOffset(), 10);
    touch(TouchPhase::Ended, start + Vec2(0, -190));
    // Thirty drags of 150 add up to 4500, well beyond the largest offset of 1900.
    for (int i = 0; i < 30; ++i) { // many flicks upwards, far past the bottom
        touch(TouchPhase::Began, start);
        touch(TouchPhase::Moved, start + Vec2(0, 150));
        touch(TouchPhase::Ended, start + Vec2(0, 150));
    }
    EXPECT_FLOAT_EQ(table->getContentOffset(), table->getMaxOffset());
    EXPECT_EQ(shown(), (std::vector<size_t>{47, 48, 49}));
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_LE(rows.created, 4);
    EXPECT_GT(rows.scrolls, 0);
}

TEST_F(TableViewTest, TapReportsTheRowUnderTheFinger) {
    // The expected row is the offset plus the distance below the view's top, divided by 40 and
    // rounded down: 410 + 35 = 445 gives row 11, and 1900 + 99 = 1999 gives row 49.
    struct Case {
        float offset;
        float y;         // world y of the tap
        size_t expected; // row reported
    } cases[] = {
        {0, kViewTop - 1, 0},     {0, kViewTop - kRow - 1, 1}, {0, kOrigin.y + 1, 2},
        {400, kViewTop - 10, 10}, {410, kViewTop - 35, 11},    {1900, kOrigin.y + 1, 49},
    };
    for (const Case& c : cases) {
        table->setContentOffset(c.offset);
        rows.touched.clear();
        tap({150, c.y});
        EXPECT_EQ(rows.touched, std::vector<size_t>{c.expected}) << "offset " << c.offset << " y " << c.y;
    }
}

TEST_F(TableViewTest, ClaimsOnlyTouchesInsideItsViewAndADragIsNoTap) {
    int below = 0;
    countTouchesBelow(below);

    // 50 below the top at offset 0, hence row 1 in the check further down.
    tap({150, 150});
    EXPECT_EQ(below, 0); // swallowed by the table
    tap({150, kViewTop + 5});
    tap({350, 150});
    EXPECT_EQ(below, 2);
    EXPECT_EQ(rows.touched, std::vector<size_t>{1});

    // Out past the threshold and back again: still a drag.
    touch(TouchPhase::Began, {150, 150});
    touch(TouchPhase::Moved, {150, 170});
    touch(TouchPhase::Moved, {150, 150});
    touch(TouchPhase::Ended, {150, 150});
    EXPECT_EQ(rows.touched, std::vector<size_t>{1});

    // A second finger while one is down is not taken.
    touch(TouchPhase::Began, {150, 150}, 1);
    // The count below goes from 2 to 3 for this finger alone; the first one is still swallowed by
    // the table.
    touch(TouchPhase::Began, {160, 150}, 2);
    EXPECT_EQ(below, 3);
    touch(TouchPhase::Ended, {150, 150}, 1);
    touch(TouchPhase::Ended, {160, 150}, 2);
}

TEST_F(TableViewTest, ReloadDataTakesTheNewRowsAndKeepsTheOffsetInRange) {
    table->setContentOffset(400);
    rows.count = 3; // 120 of content in a view of 100
    table->reloadData();
    // Three rows leave 120 - 100 = 20 to scroll, so the old offset of 400 is pulled back to 20.
    EXPECT_FLOAT_EQ(table->getContentOffset(), 20);
    EXPECT_EQ(shown(), (std::vector<size_t>{0, 1, 2}));

    rows.count = 2; // shorter than the view: sits at the top and does not scroll
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), 0);
    // Two rows are 80 high, and the maximum stops at 0 instead of becoming -20.
    EXPECT_EQ(table->getMaxOffset(), 0);
    EXPECT_FLOAT_EQ(topOf(0), kViewTop);
    touch(TouchPhase::Began, {150, 150});
    touch(TouchPhase::Moved, {150, 190});
    touch(TouchPhase::Ended, {150, 190});
    EXPECT_EQ(table->getContentOffset(), 0);
    // 95 below the top, past the 80 that the two rows cover.
    tap({150, kOrigin.y + 5}); // below the rows: nothing there
    EXPECT_TRUE(rows.touched.empty());

    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(shown().empty());
    rows.count = 50;
    table->reloadData();
    EXPECT_EQ(shown(), (std::vector<size_t>{0, 1, 2}));
    // The limit holds over all the reloads, so reloading has to recycle the old cells too.
    EXPECT_LE(rows.created, 4);
}

TEST_F(TableViewTest, RowsAreDrawnOnlyInsideTheView) {
    auto renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
    ASSERT_TRUE(renderer && renderer->isValid());
    Director::getInstance().setRenderer(renderer.get());
    table->setContentOffset(10); // rows 0 and 2 are cut by the view's edges
    frame();
    // World y grows upwards but pixel rows count from the top, so y 195 is read from pixel row
    // 285.
    auto at = [&](float x, float y) { return renderer->pixelAt(static_cast<int>(x), 480 - static_cast<int>(y)); };
    // At offset 10, row 0 spans y 170 to 210 and row 2 spans 90 to 130. The four points are at
    // least 5 from those rows' ends, so the 2 left uncoloured in a row cannot explain a dark
    // pixel; clipping must.
    EXPECT_EQ(at(150, kViewTop - 5).g, 200);
    EXPECT_EQ(at(150, kOrigin.y + 5).g, 200);
    EXPECT_EQ(at(150, kViewTop + 5).g, 0);  // row 0's cut-off part
    EXPECT_EQ(at(150, kOrigin.y - 5).g, 0); // row 2's lower part
    // The director was given a bare pointer, so it is cleared before the local renderer is
    // destroyed.
    Director::getInstance().setRenderer(nullptr);
}

} // namespace
} // namespace qh
