// Builds the node tree of one layout from its JSON: the root through its
// registered class, the children through the node-kind table or the registry,
// the common keys of every node, ids for timelines, and the members to bind
// once the tree stands. A bad key is logged and skipped; a bad child is logged
// and left out with its subtree.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "engine/base/Ref.h"

namespace qh {

class LayoutContext;
class Node;

class LayoutBuilder {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 4096;

    explicit LayoutBuilder(LayoutContext& context) : context_(context) {}

    LayoutContext& context() { return context_; }

    /// The root object (its class from the registry) with its whole tree, or null with an error line.
    Node* buildRoot(const Json::Value& json);
    /// A child node of the given depth (the root is 0), or null with an error line.
    Node* buildNode(const Json::Value& json, const std::string& where, int depth);
    /// Hands the collected "member" nodes to the owner, in layout order.
    void bindMembers();

private:
    struct Member {
        std::string name;
        RefPtr<Node> node;
        std::string where;
    };

    void applyCommon(Node* node, const Json::Value& json, const std::string& where);
    void checkKeys(const Json::Value& json, const std::string& where, const std::vector<std::string>& own, bool root);
    void addChildren(Node* parent, const Json::Value& json, const std::string& where, int depth);
    void noteIdAndMember(Node* node, const Json::Value& json, const std::string& where);
    static std::string childName(const Json::Value& json, Json::ArrayIndex index);

    LayoutContext& context_;
    std::vector<Member> members_;
};

} // namespace qh
