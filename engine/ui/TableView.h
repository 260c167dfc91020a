// A vertical list that scrolls by touch drag. Row 0 sits at the top. Only the rows
// inside the view rectangle are in the tree, clipped to it; rows that scroll out
// wait in a reuse queue for the data source's next dequeueCell(). Content shorter
// than the view sits at its top, and the offset never goes past either end.
//
// Depends on engine/scene (nodes, clipping) and engine/input (one-at-a-time touches).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableViewCell.h"

namespace qh {

class ClippingNode;
class LayerColor;
class TableViewDataSource;
class TableViewDelegate;

class TableView : public Node {
public:
    /// Finger travel in points beyond which a touch scrolls instead of tapping.
    static constexpr float kDragThreshold = 8.0f;

    /// A table of the view size in points; loads its rows from the source at once.
    static TableView* create(TableViewDataSource* source, Size viewSize);
    ~TableView() override;
    const char* className() const override { return "TableView"; }

    /// Not retained: clear it (or remove the table) before the source goes. Call reloadData after.
    void setDataSource(TableViewDataSource* source) { source_ = source; }
    TableViewDataSource* getDataSource() const { return source_; }
    /// Not retained, as for the data source.
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }

    /// Size of the visible rectangle in points; the node's content size follows it.
    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }

    /// Asks the source for the rows again; the offset is kept, clamped to the new content.
    void reloadData();
    /// A cell that scrolled out, ready to be filled again, or null when none waits.
    TableViewCell* dequeueCell();
    /// The shown cell of a row, or null when the row is not in view.
    TableViewCell* cellAtIndex(size_t index) const;
    /// The cells in the tree now, in no particular order.
    std::vector<TableViewCell*> visibleCells() const;

    /// Distance in points the content is scrolled down from its top; clamped to [0, getMaxOffset()].
    void setContentOffset(float offset);
    float getContentOffset() const { return offset_; }
    /// Largest offset: content height less view height, 0 when the content fits.
    float getMaxOffset() const;
    /// Sum of the row heights in points.
    float getContentHeight() const { return tops_.empty() ? 0.0f : tops_.back(); }

    void onEnter() override;
    void onExit() override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    TableView();

private:
    void layoutCells();
    void placeContainer();
    void recycle(TableViewCell* cell);
    /// Row under a point of this node's space, or kNoIndex.
    size_t indexAt(Vec2 local) const;

    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    ClippingNode* clipper_ = nullptr;
    LayerColor* stencil_ = nullptr;
    Node* container_ = nullptr;
    std::vector<float> tops_; // distance of each row's top from the content top; one extra for the end
    std::vector<float> widths_;
    std::vector<RefPtr<TableViewCell>> used_;
    std::vector<RefPtr<TableViewCell>> free_;
    float offset_ = 0;

    EventDispatcher::ListenerId listener_ = 0;
    int touchId_ = -1; // the one touch being followed, -1 when none
    float touchStartOffset_ = 0;
    size_t touchIndex_ = TableViewCell::kNoIndex;
    bool dragging_ = false;
};

} // namespace qh
