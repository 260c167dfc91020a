// Pictures the tests draw, kept for a look in $QH_SNAPSHOT_DIR when it is set.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace qh {

/// Writes what `target` (a host or a renderer) shows to $QH_SNAPSHOT_DIR/name; nothing when unset.
template <typename Target> void keepSnapshot(Target& target, const std::string& name) {
    const char* dir = std::getenv("QH_SNAPSHOT_DIR");
    if (dir && *dir) { EXPECT_TRUE(target.snapshot(std::string(dir) + "/" + name)) << name; }
}

} // namespace qh
