// Where the player's data lives on this machine.
#pragma once

#include <string>

namespace qh {

class StorePaths {
public:
    /// $XDG_DATA_HOME/quarryhook, else ~/.local/share/quarryhook (no trailing slash).
    static std::string dataDirectory();
    /// The profile store file in dataDirectory(); creates the folder, logging when it cannot.
    static std::string profilePath();
};

} // namespace qh
