// A table of the seven "bangzhuguanyu/" pictures, 374 x 229 each, kept beside
// the help pages; nothing in the game builds it. It logs what its table tells it.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace qh {

class TableView;

class CustomScrollView : public Layer, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr int kPictureCount = 7;
    static constexpr Size kCellSize{374, 229};

    static CustomScrollView* create(int id) { return makeAutoreleased<CustomScrollView>(id); }
    ~CustomScrollView() override;
    const char* className() const override { return "CustomScrollView"; }

    size_t cellCount(TableView& table) override { return kPictureCount; }
    Size cellSize(TableView& table, size_t index) override { return kCellSize; }
    TableViewCell* cellAt(TableView& table, size_t index) override;
    void cellTouched(TableView& table, TableViewCell& cell) override;
    void scrolled(TableView& table) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit CustomScrollView(int id);

private:
    void initById();

    int id_;
    TableView* table_ = nullptr;
};

} // namespace qh
