// A cell's or tile object's 32-bit tile id as the editor writes it: the global
// tile id in the low bits and flip flags in the top four (see TileMap.h).
#pragma once

#include <cstdint>

namespace qh {

/// A raw tile id split into the global id and its flips; id 0 is an empty cell.
struct TileGid {
    static constexpr uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr uint32_t kFlipVertical = 0x40000000u;
    static constexpr uint32_t kFlipDiagonal = 0x20000000u;
    /// Hexagonal maps' 120° turn; cleared with the others, never drawn.
    static constexpr uint32_t kRotateHexagonal120 = 0x10000000u;
    static constexpr uint32_t kFlagMask = 0xF0000000u;

    uint32_t id = 0;
    bool flipHorizontal = false;
    bool flipVertical = false;
    /// Swaps the picture's x and y before the other two flips (with them: quarter turns).
    bool flipDiagonal = false;

    static constexpr TileGid decode(uint32_t raw) {
        return {raw & ~kFlagMask, (raw & kFlipHorizontal) != 0, (raw & kFlipVertical) != 0, (raw & kFlipDiagonal) != 0};
    }
};

} // namespace qh
