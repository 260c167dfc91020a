/*
 * Converts a loosely typed value to the type a caller asks for. Each conversion switches on the
 * held type, sends strings through one number parser and returns the caller's fallback where
 * nothing fits. The container accessors return references to shared empty objects instead of
 * failing, so lookups can be chained without checks.
 */
#include "engine/base/Value.h"

#include <cerrno>
#include <cstdlib>

namespace qh {

namespace {

// Accepts a string only if strtod consumes all of it: "12" and "1.5e3" parse, while "12px" and an
// empty string fail and leave out untouched.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old error would otherwise
    // reject a good number.
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    if (errno != 0 || end == s.c_str() || *end != '\0') return false;
    out = d;
    return true;
}

} // namespace

bool Value::asBool(bool fallback) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(data_);
    case Type::Int: return std::get<int>(data_) != 0;
    case Type::Double: return std::get<double>(data_) != 0;
    case Type::String: {
        const std::string& s = std::get<std::string>(data_);
        // The words match exactly; other text must be a number, so "2" is true, "0.0" is false and
        // "True" gives the fallback.
        if (s == "true" || s == "YES" || s == "yes") return true;
        if (s == "false" || s == "NO" || s == "no") return false;
        double d;
        return parseNumber(s, d) ? d != 0 : fallback;
    }
    default: return fallback;
    }
}

int Value::asInt(int fallback) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Type::Int: return std::get<int>(data_);
    case Type::Double: {
        double d = std::get<double>(data_);
        // Casting a double outside int's range is undefined, so it is checked first. The negated
        // form also catches NaN, which fails every comparison. The cast drops the fraction: 3.9
        // gives 3 and -3.9 gives -3.
        if (!(d > -2147483648.0 && d < 2147483648.0)) return fallback;
        return static_cast<int>(d);
    }
    case Type::String: {
        double d;
        // Parsed as a double first, so "3.9" converts to 3 instead of failing.
        if (!parseNumber(std::get<std::string>(data_), d)) return fallback;
        if (!(d > -2147483648.0 && d < 2147483648.0)) return fallback;
        return static_cast<int>(d);
    }
    default: return fallback;
    }
}

double Value::asDouble(double fallback) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Type::Int: return std::get<int>(data_);
    case Type::Double: return std::get<double>(data_);
    case Type::String: {
        double d;
        return parseNumber(std::get<std::string>(data_), d) ? d : fallback;
    }
    default: return fallback;
    }
}

std::string Value::asString(const std::string& fallback) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
    case Type::Int: return std::to_string(std::get<int>(data_));
    case Type::Double: {
        char buf[64];
        // %g keeps six significant digits: 0.1234567 becomes "0.123457" and 1000000 becomes
        // "1e+06".
        std::snprintf(buf, sizeof buf, "%g", std::get<double>(data_));
        return buf;
    }
    case Type::String: return std::get<std::string>(data_);
    default: return fallback;
    }
}

const ValueVector& Value::asVector() const {
    // Static, so the returned reference stays valid after the call.
    static const ValueVector empty;
    const ValueVector* v = std::get_if<ValueVector>(&data_);
    return v ? *v : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    const ValueMap* m = std::get_if<ValueMap>(&data_);
    return m ? *m : empty;
}

const Value& Value::operator[](const std::string& key) const {
    static const Value none;
    const ValueMap* m = std::get_if<ValueMap>(&data_);
    // A value that is not a map and a missing key both read as none, so value["a"]["b"] works when
    // "a" is absent.
    if (!m) return none;
    auto it = m->find(key);
    return it == m->end() ? none : it->second;
}

} // namespace qh
