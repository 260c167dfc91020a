/*
 * Scrolls a vertical list of rows inside a clipped view, with cell nodes only for the rows in
 * sight. reloadData turns the source's row sizes into running tops, which layoutCells and indexAt
 * search by halving. A change of offset, view size or data moves the container and then calls
 * layoutCells, which moves cells that left the view into free_ and asks the source for the rows
 * that came in; the source can get old cells back through dequeueCell. A touch either drags the
 * offset or, if it stays short, reports a row to the delegate.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace qh {

TableView* TableView::create(TableViewDataSource* source, Size viewSize) {
    TableView* t = makeAutoreleased<TableView>();
    t->setViewSize(viewSize);
    t->setDataSource(source);
    t->reloadData();
    return t;
}

TableView::TableView() {
    stencil_ = LayerColor::create({255, 255, 255, 255}, 0, 0);
    clipper_ = ClippingNode::create(stencil_);
    container_ = Node::create();
    clipper_->addChild(container_);
    addChild(clipper_);
}

TableView::~TableView() = default;

void TableView::setViewSize(Size size) {
    setContentSize(size);
    stencil_->setContentSize(size);
    // A taller view lowers the largest offset, so the old one may now lie past the end.
    offset_ = std::clamp(offset_, 0.0f, getMaxOffset());
    placeContainer();
    layoutCells();
}

// Content shorter than the view gives 0, so it cannot scroll.
float TableView::getMaxOffset() const { return std::max(0.0f, getContentHeight() - getContentSize().height); }

void TableView::reloadData() {
    // The source's methods are foreign code and could release the table while this runs.
    RefPtr<TableView> keep(this);
    while (!used_.empty()) recycle(used_.back().get());
    tops_.clear();
    widths_.clear();
    size_t count = source_ ? source_->cellCount(*this) : 0;
    if (count > 0) {
        // One entry more than there are rows: heights 40, 60 and 50 give tops 0, 40, 100 and 150.
        // Row i thus spans tops_[i] to tops_[i + 1], the last row included.
        tops_.reserve(count + 1);
        widths_.reserve(count);
        float top = 0;
        for (size_t i = 0; i < count; ++i) {
            Size s = source_->cellSize(*this, i);
            tops_.push_back(top);
            widths_.push_back(std::max(0.0f, s.width));
            // Negative heights count as 0, which keeps the tops in ascending order as the binary
            // searches require.
            top += std::max(0.0f, s.height);
        }
        tops_.push_back(top);
    }
    offset_ = std::clamp(offset_, 0.0f, getMaxOffset());
    placeContainer();
    layoutCells();
}

TableViewCell* TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    // The queue's reference goes to the pool: the cell lives until the source adds it or the frame ends.
    TableViewCell* cell = free_.back().get();
    cell->retain();
    cell->autorelease();
    free_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t index) const {
    for (const auto& c : used_) {
        if (c->getIndex() == index) return c.get();
    }
    return nullptr;
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& c : used_) cells.push_back(c.get());
    // Cells stand in used_ in the order they were added, which after scrolling upwards is not row
    // order.
    std::sort(cells.begin(), cells.end(),
              [](const TableViewCell* a, const TableViewCell* b) { return a->getIndex() < b->getIndex(); });
    return cells;
}

void TableView::setContentOffset(float offset) {
    if (!(offset >= 0)) offset = 0; // also NaN
    offset = std::min(offset, getMaxOffset());
    // Pulling further against either end changes nothing after the limits are applied, so the
    // delegate hears only of real movement.
    if (offset == offset_) return;
    offset_ = offset;
    placeContainer();
    layoutCells();
    if (delegate_) delegate_->scrolled(*this);
}

// Node y grows upwards while the offset grows downwards from the top row. With content 300 high
// and a view of 100, offset 0 gives y = -200, which lines up the two top edges; offset 50 gives
// -150, raising the content by 50.
void TableView::placeContainer() { container_->setPosition(0, getContentSize().height - getContentHeight() + offset_); }

void TableView::recycle(TableViewCell* cell) {
    // Both used_ and the container let go of the cell below; this reference carries it over into
    // free_.
    RefPtr<TableViewCell> keep(cell);
    std::erase_if(used_, [cell](const auto& c) { return c.get() == cell; });
    container_->removeChild(cell, true);
    cell->setIndex(TableViewCell::kNoIndex);
    free_.push_back(keep);
}

void TableView::layoutCells() {
    size_t count = widths_.size();
    float viewTop = offset_;
    float viewBottom = offset_ + getContentSize().height;
    // Rows that merely touch an edge of the view are outside it. The test against count comes
    // first, so an index beyond the rows never reaches tops_.
    auto inView = [&](size_t i) { return i < count && tops_[i] < viewBottom && tops_[i + 1] > viewTop; };

    // Collected first because recycle erases from used_, which would upset a loop running over it.
    // Recycling before the source is asked also lets it reuse these cells for the rows coming in.
    std::vector<TableViewCell*> gone;
    for (const auto& c : used_) {
        if (!inView(c->getIndex())) gone.push_back(c.get());
    }
    for (TableViewCell* c : gone) recycle(c);
    if (count == 0 || !source_) return;

    // Finds the first row starting below the view's top edge, then steps back one. With tops 0,
    // 40, 100 and 150 and an offset of 50 it finds 100, so the first row is 1. The closing entry
    // is left out of the search.
    auto firstIt = std::upper_bound(tops_.begin(), tops_.begin() + static_cast<long>(count), viewTop);
    size_t first = firstIt == tops_.begin() ? 0 : static_cast<size_t>(firstIt - tops_.begin()) - 1;
    float height = getContentHeight();
    for (size_t i = first; i < count && tops_[i] < viewBottom; ++i) {
        // Rows that already have a cell keep it, and the source is not asked again.
        if (!inView(i) || cellAtIndex(i)) continue;
        TableViewCell* cell = source_->cellAt(*this, i);
        if (!cell) {
            Log::error("TableView: the data source gave no cell for row %zu", i);
            continue;
        }
        QH_ASSERT(cell->getParent() == nullptr, "the data source gave a cell that is already in a tree");
        // If execution gets past the assertion, the row stays empty and the cell remains with its
        // present parent.
        if (cell->getParent()) continue;
        cell->setIndex(i);
        cell->setAnchorPoint({0, 0});
        cell->setContentSize({widths_[i], tops_[i + 1] - tops_[i]});
        // Turns the distance from the top into a y from the bottom: in content 150 high, a row
        // from 40 to 100 sits at y = 50.
        cell->setPosition(0, height - tops_[i + 1]);
        container_->addChild(cell);
        used_.emplace_back(cell);
    }
}

size_t TableView::indexAt(Vec2 local) const {
    Size view = getContentSize();
    if (!Rect(0, 0, view.width, view.height).containsPoint(local)) return TableViewCell::kNoIndex;
    // In a view 100 high at offset 50, a point at y = 70 is 30 below the top edge and so 80 into
    // the content.
    float fromTop = view.height - local.y + offset_;
    size_t count = widths_.size();
    auto it = std::upper_bound(tops_.begin(), tops_.begin() + static_cast<long>(count), fromTop);
    if (it == tops_.begin()) return TableViewCell::kNoIndex;
    size_t i = static_cast<size_t>(it - tops_.begin()) - 1;
    // Rejects points below the last row, and points to the right of a row narrower than the view.
    if (fromTop >= tops_[i + 1] || local.x > widths_[i]) return TableViewCell::kNoIndex;
    return i;
}

void TableView::onEnter() {
    Node::onEnter();
    OneByOneTouchListener l;
    l.onTouchBegan = [this](Touch& t) { return touchBegan(t); };
    l.onTouchMoved = [this](Touch& t) { touchMoved(t); };
    l.onTouchEnded = [this](Touch& t) { touchEnded(t); };
    l.onTouchCancelled = [this](Touch& t) {
        if (t.id == touchId_) touchId_ = -1;
    };
    l.swallowTouches = true;
    listener_ = Director::getInstance().eventDispatcher().addListener(std::move(l), this);
}

void TableView::onExit() {
    if (listener_) Director::getInstance().eventDispatcher().removeListener(listener_);
    listener_ = 0;
    // Forgets a finger still down; otherwise touchBegan would turn away new touches after the
    // table enters a scene again.
    touchId_ = -1;
    Node::onExit();
}

bool TableView::touchBegan(Touch& touch) {
    // One finger at a time: while touchId_ is set, further touches are refused and can go to other
    // listeners.
    if (touchId_ != -1 || !isVisibleInTree()) return false;
    Vec2 local = convertToNodeSpace(touch.getLocation());
    Size view = getContentSize();
    if (!Rect(0, 0, view.width, view.height).containsPoint(local)) return false;
    touchId_ = touch.id;
    touchStartOffset_ = offset_;
    touchIndex_ = indexAt(local);
    dragging_ = false;
    return true;
}

void TableView::touchMoved(Touch& touch) {
    if (touch.id != touchId_) return;
    if (dragging_) {
        // Once dragging, each move adds just its own step, so an offset changed by code meanwhile
        // is built upon and not overwritten.
        setContentOffset(offset_ + (touch.getLocation().y - touch.getPreviousLocation().y));
        return;
    }
    Vec2 travel = touch.getLocation() - touch.getStartLocation();
    // Shorter travel still counts as a tap, so a slightly unsteady finger does not scroll.
    if (travel.length() <= kDragThreshold) return;
    dragging_ = true;
    // The content catches up with the finger's whole travel, threshold included.
    setContentOffset(touchStartOffset_ + travel.y);
}

void TableView::touchEnded(Touch& touch) {
    if (touch.id != touchId_) return;
    // Released before the delegate is called and on all paths below, so the next touch can begin.
    touchId_ = -1;
    if (dragging_ || touchIndex_ == TableViewCell::kNoIndex) return;
    // Looked up with the present offset, so a tap is also dropped if the content has moved another
    // row under the finger.
    if (indexAt(convertToNodeSpace(touch.getLocation())) != touchIndex_) return;
    TableViewCell* cell = cellAtIndex(touchIndex_);
    if (!cell || !delegate_) return;
    // The delegate may reload the table or scroll it, which takes this cell out of use while it is
    // still being handled.
    RefPtr<TableViewCell> keep(cell);
    delegate_->cellTouched(*this, *cell);
}

} // namespace qh
