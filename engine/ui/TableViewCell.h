// One row of a TableView. The data source builds cells (or takes one back from
// the table's reuse queue) and fills them; the table sets the index and position.
#pragma once

#include <cstddef>
#include <limits>

#include "engine/scene/Node.h"

namespace qh {

class TableViewCell : public Node {
public:
    static constexpr size_t kNoIndex = std::numeric_limits<size_t>::max();

    static TableViewCell* create();
    const char* className() const override { return "TableViewCell"; }

    /// Row shown by this cell; kNoIndex while it waits in the reuse queue.
    size_t getIndex() const { return index_; }
    /// Set by the table when it places the cell.
    void setIndex(size_t index) { index_ = index; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    TableViewCell() = default;

private:
    size_t index_ = kNoIndex;
};

} // namespace qh
