// Base64 text to bytes, for the tile data of map layers (see TileMap.h). OpenSSL decodes;
// this adds the map editor's leniency (whitespace anywhere, padding left out) and strict padding.
#pragma once

#include <string>
#include <string_view>

namespace qh {

class Base64 {
public:
    /// Decodes standard base64, skipping whitespace anywhere; the final padding may be left out.
    /// False on any other stray character, misplaced padding or a lone final symbol.
    static bool decode(std::string_view text, std::string& out);
};

} // namespace qh
