// The kinds of node a layout can hold besides registered classes: one entry per
// kind, with the keys of its own and the function that makes it from its JSON
// object. The common keys (position, scale, children, ...) are the builder's.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

namespace qh {

class LayoutBuilder;
class Node;

class NodeKindTable {
public:
    /// Makes the node of a kind (autoreleased) from its object, or null, with an error line, when it
    /// cannot be made. `where` names the node in error lines; `depth` is its nesting depth.
    using Build = Node* (*)(LayoutBuilder& builder, const Json::Value& json, const std::string& where, int depth);

    struct Kind {
        std::string name;
        std::vector<std::string> keys;
        Build build;
    };

    /// The kind of a name ("Sprite"), or null.
    static const Kind* find(const std::string& name);
    static const std::vector<Kind>& kinds();
};

} // namespace qh
