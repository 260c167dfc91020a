// What a TableView asks for its rows. The table does not own its data source.
#pragma once

#include <cstddef>

#include "engine/base/Size.h"

namespace qh {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    /// Number of rows.
    virtual size_t cellCount(TableView& table) = 0;
    /// Size of a row in points; rows are stacked by their heights.
    virtual Size cellSize(TableView& table, size_t index) = 0;
    /// The filled cell for a row: table.dequeueCell() if it gives one, else a new cell.
    virtual TableViewCell* cellAt(TableView& table, size_t index) = 0;
};

} // namespace qh
