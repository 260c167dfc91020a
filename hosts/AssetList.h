// What the game names, as JSON for the tools (quarryhook-run --list-assets): the screen
// factory's table and the pictures, sheets, skeletons and particle systems the code names, so
// that tools/check_assets reads what the game runs on rather than its source. Depends on the
// game's screen factory, its list of asset names and jsoncpp.
#pragma once

#include <string>

namespace qh {

class AssetList {
public:
    /// {"screens": [{"screen", "getter", "file", "class", "start"}, ...]}, one object per row of
    /// the screen factory's table in its order; "start" is the ScreenType (0: none). Then
    /// "pictures", "sheets", "skeletons" and "particles", each sorted: a name, or for a "%d"
    /// pattern {"pattern", "first", "last"} (no numbers when the code takes them from data).
    static std::string json();
};

} // namespace qh
