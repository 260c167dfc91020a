/*
 * Feeds a table with picture cells, being its data source and delegate at once; the constructor
 * builds and loads the table, and the destructor cuts both links.
 */
#include "Classes/frontend/CustomScrollView.h"

#include <string>

#include "Classes/shell/AssetNames.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace qh {

namespace {
constexpr int kPictureTag = 123;
} // namespace

CustomScrollView::CustomScrollView(int id) : id_(id) { initById(); }

CustomScrollView::~CustomScrollView() {
    // The table does not own its source and delegate: it must not call this layer once it has gone.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
    Log::debug("CustomScrollView::~CustomScrollView");
}

void CustomScrollView::initById() {
    table_ = TableView::create(this, kCellSize);
    table_->setDelegate(this);
    addChild(table_);
    table_->reloadData();
}

TableViewCell* CustomScrollView::cellAt(TableView& table, size_t index) {
    Log::debug("idx = %d", int(index));
    TableViewCell* cell = table.dequeueCell();
    // A recycled cell still carries the picture of its former index; that one is removed by its
    // tag before the new one is added, or the two would pile up.
    if (cell) cell->removeChildByTag(kPictureTag);
    else cell = TableViewCell::create();
    // Indices start at 0 and pictures at 1: index 0 shows 1.png and index 6 shows 7.png.
    Sprite* picture = Sprite::create(
        asset::numbered(asset::pictures<"bangzhuguanyu/%d.png", 1, kPictureCount>(), index + 1));
    picture->setAnchorPoint({0, 0});
    picture->setPosition({0, 0});
    cell->addChild(picture, 0, kPictureTag);
    return cell;
}

void CustomScrollView::cellTouched(TableView&, TableViewCell& cell) {
    Log::debug("cell touched at index: %i", int(cell.getIndex()));
}

void CustomScrollView::scrolled(TableView& table) {
    Log::debug("getContentOffset.x = %f, getContentOffset.y = %f", 0.0, double(table.getContentOffset()));
}

} // namespace qh
