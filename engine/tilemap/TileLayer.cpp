/*
 * Looks up a layer's properties and cells, answering an absent name with a shared none value and a
 * position off the grid with 0.
 */
#include "engine/tilemap/TileLayer.h"

#include "engine/tilemap/TileGid.h"

namespace qh {

const Value& TileLayer::property(const std::string& name) const {
    static const Value none;
    auto it = properties_.find(name);
    return it == properties_.end() ? none : it->second;
}

uint32_t TileLayer::cell(int x, int y) const {
    // Widened first, so subtracting a negative origin cannot overflow; with originX_ -16, x = -16
    // is column 0.
    long long col = static_cast<long long>(x) - originX_, row = static_cast<long long>(y) - originY_;
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0;
    return cells_[static_cast<size_t>(row * width_ + col)];
}

uint32_t TileLayer::gidAt(int x, int y) const { return TileGid::decode(cell(x, y)).id; }

} // namespace qh
