// Lets failed expectations on store contents show values as text.
#pragma once

#include <ostream>

#include "engine/base/Value.h"

namespace qh {

inline void PrintTo(const Value& value, std::ostream* out) {
    static const char* const names[] = {"none", "bool", "int", "double", "string", "vector", "map"};
    *out << names[static_cast<int>(value.type())] << ":" << value.asString();
}

} // namespace qh
