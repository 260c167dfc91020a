#include "engine/layout/LayoutContext.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace qh {

namespace {
std::string quoted(const char* key) { return std::string("\"") + key + "\""; }
} // namespace

LayoutContext::LayoutContext(std::string source, const LoaderRegistry& registry)
    : source_(std::move(source)), registry_(registry) {}

void LayoutContext::setOwner(LayoutOwner* owner, const std::string& ownerClass) {
    owner_ = owner;
    ownerClass_ = ownerClass;
}

void LayoutContext::error(const std::string& where, const std::string& what) {
    std::string line = "layout \"" + source_ + "\": " + (where.empty() ? "" : where + ": ") + what;
    Log::error("%s", line.c_str());
    errors_.push_back(std::move(line));
}

std::optional<float> LayoutContext::toNumber(const Json::Value& v) {
    if (!v.isNumeric() || v.isBool()) return std::nullopt;
    double d = v.asDouble();
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<Vec2> LayoutContext::toVec2(const Json::Value& v) {
    if (!v.isArray() || v.size() != 2) return std::nullopt;
    auto x = toNumber(v[0u]);
    auto y = toNumber(v[1u]);
    if (!x || !y) return std::nullopt;
    return Vec2(*x, *y);
}

std::optional<float> LayoutContext::number(const Json::Value& obj, const char* key, const std::string& where, float min,
                                           float max) {
    if (!obj.isMember(key)) return std::nullopt;
    auto n = toNumber(obj[key]);
    if (!n || *n < min || *n > max) {
        char range[96] = "a number";
        if (min != -kMaxMagnitude || max != kMaxMagnitude)
            std::snprintf(range, sizeof range, "a number from %g to %g", min, max);
        error(where, quoted(key) + " must be " + range);
        return std::nullopt;
    }
    return n;
}

std::optional<int> LayoutContext::integer(const Json::Value& obj, const char* key, const std::string& where, int min,
                                          int max) {
    if (!obj.isMember(key)) return std::nullopt;
    const Json::Value& v = obj[key];
    if (!v.isInt() || v.isBool() || v.asInt() < min || v.asInt() > max) {
        std::string range = min == INT_MIN && max == INT_MAX
                                ? ""
                                : " from " + std::to_string(min) + " to " + std::to_string(max);
        error(where, quoted(key) + " must be a whole number" + range);
        return std::nullopt;
    }
    return v.asInt();
}

std::optional<bool> LayoutContext::boolean(const Json::Value& obj, const char* key, const std::string& where) {
    if (!obj.isMember(key)) return std::nullopt;
    const Json::Value& v = obj[key];
    if (!v.isBool()) {
        error(where, quoted(key) + " must be true or false");
        return std::nullopt;
    }
    return v.asBool();
}

std::optional<std::string> LayoutContext::string(const Json::Value& obj, const char* key, const std::string& where) {
    if (!obj.isMember(key)) return std::nullopt;
    const Json::Value& v = obj[key];
    if (!v.isString()) {
        error(where, quoted(key) + " must be a string");
        return std::nullopt;
    }
    return v.asString();
}

std::optional<std::string> LayoutContext::fileName(const Json::Value& obj, const char* key, const std::string& where) {
    std::optional<std::string> name = string(obj, key, where);
    if (name && !name->empty() && !FileUtils::isAssetName(*name)) {
        error(where, quoted(key) + ": " + FileUtils::refusal(*name));
        return std::nullopt;
    }
    return name;
}

std::optional<Vec2> LayoutContext::vec2(const Json::Value& obj, const char* key, const std::string& where) {
    if (!obj.isMember(key)) return std::nullopt;
    auto v = toVec2(obj[key]);
    if (!v) error(where, quoted(key) + " must be [x, y] numbers");
    return v;
}

std::optional<Size> LayoutContext::size(const Json::Value& obj, const char* key, const std::string& where) {
    if (!obj.isMember(key)) return std::nullopt;
    auto v = toVec2(obj[key]);
    if (!v || v->x < 0 || v->y < 0) {
        error(where, quoted(key) + " must be [width, height], numbers of 0 or more");
        return std::nullopt;
    }
    return Size(v->x, v->y);
}

std::optional<Color3B> LayoutContext::color(const Json::Value& obj, const char* key, const std::string& where) {
    if (!obj.isMember(key)) return std::nullopt;
    const Json::Value& v = obj[key];
    bool ok = v.isArray() && v.size() == 3;
    uint8_t c[3] = {0, 0, 0};
    for (Json::ArrayIndex i = 0; ok && i < 3; ++i) {
        ok = v[i].isInt() && !v[i].isBool() && v[i].asInt() >= 0 && v[i].asInt() <= 255;
        if (ok) c[i] = static_cast<uint8_t>(v[i].asInt());
    }
    if (!ok) {
        error(where, quoted(key) + " must be [r, g, b], whole numbers from 0 to 255");
        return std::nullopt;
    }
    return Color3B{c[0], c[1], c[2]};
}

// emplace leaves an existing entry alone, so the first node keeps a duplicated id. The map holds
// plain pointers and keeps no node alive, so the tree must outlive the lookups.
bool LayoutContext::addId(const std::string& id, Node* node, const std::string& where) {
    if (!ids_.emplace(id, node).second) {
        error(where, "id \"" + id + "\" is already used by another node; this node has none");
        return false;
    }
    return true;
}

Node* LayoutContext::findId(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

bool LayoutContext::countNode(int limit) {
    if (nodes_ >= limit) {
        if (!overLimit_) error("", "more than " + std::to_string(limit) + " nodes; the rest are left out");
        overLimit_ = true;
        return false;
    }
    ++nodes_;
    return true;
}

} // namespace qh
