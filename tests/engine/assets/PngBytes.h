// The first bytes of a PNG file: signature and IHDR chunk (its CRC left zero).
#pragma once

#include <cstdint>
#include <string>

namespace qh {

struct PngFields {
    uint32_t width = 1;
    uint32_t height = 1;
    uint8_t depth = 8;
    uint8_t colourType = 6;
    uint8_t interlace = 0;
};

inline std::string pngHeaderBytes(const PngFields& f) {
    auto word = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    return std::string("\x89PNG\r\n\x1a\n", 8) + word(13) + "IHDR" + word(f.width) + word(f.height) + char(f.depth) +
           char(f.colourType) + '\0' + '\0' + char(f.interlace) + word(0);
}

} // namespace qh
