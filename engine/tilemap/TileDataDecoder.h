// Turns the tile data of a map layer or chunk into raw tile ids: CSV, base64
// (uncompressed, zlib, gzip, zstd where the build has libzstd) or one <tile>
// element per cell (see TileMap.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace qh {

class TileDataDecoder {
public:
    /// True when this build reads zstd-compressed layers.
    static bool hasZstd();

    /// Decodes the ids of a <data> or <chunk> element, which must hold exactly `count` of them,
    /// written in the encoding and compression of its <data>. Returns "" when it did, else what
    /// was wrong (then `out` is not to be used).
    static std::string decode(pugi::xml_node element, std::string_view encoding, std::string_view compression,
                              size_t count, std::vector<uint32_t>& out);

private:
    static std::string decodeCsv(std::string_view text, size_t count, std::vector<uint32_t>& out);
    static std::string decodeTileElements(pugi::xml_node element, size_t count, std::vector<uint32_t>& out);
    static std::string decodeBase64(std::string_view text, std::string_view compression, size_t count,
                                    std::vector<uint32_t>& out);
    /// Inflates into at most `limit` bytes; one byte more than expected tells "too long".
    static std::string inflate(const std::string& packed, int windowBits, const char* what, size_t limit,
                               std::string& bytes);
    static std::string unzstd(const std::string& packed, size_t limit, std::string& bytes);
};

} // namespace qh
