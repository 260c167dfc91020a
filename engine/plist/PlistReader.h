// Reader of XML property lists (sheets, particle definitions, settings) into
// qh::Value trees. Depends on engine/base (Value, Log) and pugixml.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace qh {

/// Outcome of reading a property list: the value tree, or the error that stopped it.
struct PlistResult {
    bool ok = false;
    /// The value held by <plist>; none when ok is false.
    Value root;
    /// One line naming the file and the fault; empty when ok is true.
    std::string error;
};

/// Reads property lists: dict → ValueMap, array → ValueVector, string/date/data → string,
/// integer → int (a whole number outside int's range becomes a double, with an error line),
/// real → double, true/false → bool. Every failure is also logged with Log::error.
class PlistReader {
public:
    /// Containers nested deeper than this fail the read.
    static constexpr int kMaxDepth = 64;

    /// Parses plist text; name is the file name used in error lines.
    static PlistResult parse(std::string_view text, const std::string& name);
    /// Reads and parses the file at the full path.
    static PlistResult readFile(const std::string& fullPath);
};

} // namespace qh
