// A loosely typed value: none, bool, int, double, string, a vector or a map of
// values. It carries bridge payloads, plist contents and layout properties.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace qh {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { None, Bool, Int, Double, String, Vector, Map };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(float v) : data_(static_cast<double>(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNone() const { return type() == Type::None; }

    /// Conversions are lenient: numbers and numeric strings convert to each other,
    /// anything else gives the fallback.
    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    std::string asString(const std::string& fallback = {}) const;

    /// The vector or map held, or an empty one.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    ValueVector* vector() { return std::get_if<ValueVector>(&data_); }
    ValueMap* map() { return std::get_if<ValueMap>(&data_); }

    /// Member of a map value, or a none value.
    const Value& operator[](const std::string& key) const;

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    std::variant<std::monostate, bool, int, double, std::string, ValueVector, ValueMap> data_;
};

} // namespace qh
