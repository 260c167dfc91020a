// The state of one layout read, shared by the node builder and the timeline
// reader: the layout's name, its registry and owner, the node ids, the limits,
// and the error lines logged so far. Typed getters read one key of a JSON object
// and log a clear line when the value is of the wrong type or range.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <json/json.h>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace qh {

class LayoutOwner;
class LoaderRegistry;
class Node;

class LayoutContext {
public:
    /// Largest magnitude a number in a layout may have.
    static constexpr float kMaxMagnitude = 1e9f;

    LayoutContext(std::string source, const LoaderRegistry& registry);

    const std::string& source() const { return source_; }
    const LoaderRegistry& registry() const { return registry_; }
    void setOwner(LayoutOwner* owner, const std::string& ownerClass);
    /// The root as the owner of bindings, or null when the root is no LayoutOwner.
    LayoutOwner* owner() const { return owner_; }
    const std::string& ownerClass() const { return ownerClass_; }

    /// Logs `layout "<source>": <where>: <what>` (without "where" when it is empty) and keeps the line.
    void error(const std::string& where, const std::string& what);
    std::vector<std::string> takeErrors() { return std::move(errors_); }

    // Typed values of obj[key]: nothing when the key is absent; nothing and an error line when the
    // value does not fit.
    std::optional<float> number(const Json::Value& obj, const char* key, const std::string& where,
                                float min = -kMaxMagnitude, float max = kMaxMagnitude);
    std::optional<int> integer(const Json::Value& obj, const char* key, const std::string& where, int min, int max);
    std::optional<bool> boolean(const Json::Value& obj, const char* key, const std::string& where);
    std::optional<std::string> string(const Json::Value& obj, const char* key, const std::string& where);
    /// A string naming an asset file; nothing and an error line when it leaves the asset folders.
    std::optional<std::string> fileName(const Json::Value& obj, const char* key, const std::string& where);
    std::optional<Vec2> vec2(const Json::Value& obj, const char* key, const std::string& where);
    std::optional<Size> size(const Json::Value& obj, const char* key, const std::string& where);
    std::optional<Color3B> color(const Json::Value& obj, const char* key, const std::string& where);

    /// The number a JSON value holds, or nothing when it is not a finite number within the bound.
    static std::optional<float> toNumber(const Json::Value& v);
    /// [x, y] of two numbers, or nothing.
    static std::optional<Vec2> toVec2(const Json::Value& v);

    /// Gives a node an id for timelines; false (and a line) when the id is taken.
    bool addId(const std::string& id, Node* node, const std::string& where);
    /// The node of an id, or null.
    Node* findId(const std::string& id) const;

    /// Counts one more node; false (with one error line for the whole read) past `limit`.
    bool countNode(int limit);

private:
    std::string source_;
    const LoaderRegistry& registry_;
    LayoutOwner* owner_ = nullptr;
    std::string ownerClass_;
    std::vector<std::string> errors_;
    std::unordered_map<std::string, Node*> ids_;
    int nodes_ = 0;
    bool overLimit_ = false;
};

} // namespace qh
