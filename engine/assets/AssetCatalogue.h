// The table of picture sizes under assets/ ("catalogue.json"): a missing picture
// draws as a placeholder of the size listed here.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/Size.h"

namespace qh {

class AssetCatalogue {
public:
    static AssetCatalogue& shared();

    /// Reads "catalogue.json" of every search path once (earlier paths win a row); a bad file logs.
    void load();
    /// Adds the rows of catalogue text not already known; false with a log line naming the source on bad input.
    bool parse(const std::string& text, const std::string& source);
    std::optional<Size> pictureSize(const std::string& name);
    void clear();

private:
    std::unordered_map<std::string, Size> sizes_;
    bool loaded_ = false;
};

} // namespace qh
