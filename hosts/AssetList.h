// What the game names, as JSON for the tools (quarryhook-run --list-assets): the screen
// factory's table, so that tools/check_assets reads the table the game runs on rather than
// its source. Depends on the game's screen factory and jsoncpp.
#pragma once

#include <string>

namespace qh {

class AssetList {
public:
    /// {"screens": [{"screen", "getter", "file", "class", "start"}, ...]}, one object per row of
    /// the screen factory's table in its order; "start" is the ScreenType (0: none).
    static std::string json();
};

} // namespace qh
