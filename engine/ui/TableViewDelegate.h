// What a TableView tells its owner. The table does not own its delegate.
#pragma once

namespace qh {

class TableView;
class TableViewCell;

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    /// A tap (no drag) began and ended on the cell.
    virtual void cellTouched(TableView& table, TableViewCell& cell) = 0;
    /// The content offset changed, by a drag or by setContentOffset.
    virtual void scrolled(TableView& table) {}
};

} // namespace qh
