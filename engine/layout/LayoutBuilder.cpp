#include "engine/layout/LayoutBuilder.h"

#include <algorithm>
#include <climits>

#include "engine/layout/LayoutContext.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/layout/NodeKindTable.h"
#include "engine/scene/Node.h"

namespace qh {

namespace {

const std::vector<std::string> kCommonKeys = {
    "class",  "id",     "member",   "tag",       "z",         "position", "anchor",  "size",  "scale",
    "scaleX", "scaleY", "rotation", "rotationX", "rotationY", "opacity",  "visible", "color", "children",
};
const std::vector<std::string> kRootKeys = {"timelines", "autoplay", "reading"};

bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

Node* LayoutBuilder::buildRoot(const Json::Value& json) {
    LayoutContext& ctx = context_;
    // Tested before the lookup of "class", because looking up a string key in a JSON value that is
    // neither object nor null is an error in JsonCpp.
    if (!json.isObject()) {
        ctx.error("", "the document must be one node object");
        return nullptr;
    }
    if (!json["class"].isString()) {
        ctx.error("root", "needs \"class\", the registered class name of the root");
        return nullptr;
    }
    std::string className = json["class"].asString();
    // The root has to come from the registry; the kinds in NodeKindTable are not looked up here,
    // unlike in buildNode.
    const LoaderRegistry::Factory* factory = ctx.registry().findFactory(className);
    if (!factory) {
        ctx.error("root", "class \"" + className + "\" is not registered for this read");
        return nullptr;
    }
    Node* root = (*factory)();
    if (!root) {
        ctx.error("root", "class \"" + className + "\" made no object");
        return nullptr;
    }
    ctx.countNode(kMaxNodes);
    // The cast gives null for a root that is no LayoutOwner; the build goes on, and bindMembers
    // reports the members as unassigned if no owner is set.
    ctx.setOwner(dynamic_cast<LayoutOwner*>(root), className);
    const std::string& where = className;
    checkKeys(json, "node \"" + where + "\"", {}, true);
    applyCommon(root, json, "node \"" + where + "\"");
    noteIdAndMember(root, json, "node \"" + where + "\"");
    // The root is level 0 and its children level 1, so a node at level kMaxDepth is still
    // accepted.
    addChildren(root, json, where, 0);
    return root;
}

std::string LayoutBuilder::childName(const Json::Value& json, Json::ArrayIndex index) {
    if (json.isObject() && json["id"].isString() && !json["id"].asString().empty()) return json["id"].asString();
    std::string kind = json.isObject() && json["class"].isString() ? json["class"].asString() : "child";
    return kind + "[" + std::to_string(index) + "]";
}

void LayoutBuilder::addChildren(Node* parent, const Json::Value& json, const std::string& path, int depth) {
    if (!json.isMember("children")) return;
    const Json::Value& children = json["children"];
    if (!children.isArray()) {
        context_.error("node \"" + path + "\"", "\"children\" must be an array of node objects");
        return;
    }
    for (Json::ArrayIndex i = 0; i < children.size(); ++i) {
        if (Node* child = buildNode(children[i], path + "/" + childName(children[i], i), depth + 1))
            parent->addChild(child);
    }
}

Node* LayoutBuilder::buildNode(const Json::Value& json, const std::string& path, int depth) {
    LayoutContext& ctx = context_;
    const std::string where = "node \"" + path + "\"";
    if (!json.isObject()) {
        ctx.error(where, "must be a node object; left out");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        ctx.error(where, "nested deeper than " + std::to_string(kMaxDepth) + " levels; left out");
        return nullptr;
    }
    if (!json["class"].isString()) {
        ctx.error(where, "needs \"class\", a node kind or registered class; left out");
        return nullptr;
    }
    if (!ctx.countNode(kMaxNodes)) return nullptr;
    std::string kindName = json["class"].asString();
    Node* node = nullptr;
    if (const NodeKindTable::Kind* kind = NodeKindTable::find(kindName)) {
        checkKeys(json, where, kind->keys, false);
        node = kind->build(*this, json, where, depth);
    } else if (const LoaderRegistry::Factory* factory = ctx.registry().findFactory(kindName)) {
        checkKeys(json, where, {}, false);
        node = (*factory)();
        if (!node) ctx.error(where, "class \"" + kindName + "\" made no object; left out");
    } else {
        ctx.error(where, "unknown kind \"" + kindName + "\"; left out");
    }
    if (!node) return nullptr;
    applyCommon(node, json, where);
    noteIdAndMember(node, json, where);
    addChildren(node, json, path, depth);
    return node;
}

void LayoutBuilder::checkKeys(const Json::Value& json, const std::string& where, const std::vector<std::string>& own,
                              bool root) {
    for (const std::string& key : json.getMemberNames()) {
        if (contains(kCommonKeys, key) || contains(own, key) || (root && contains(kRootKeys, key))) continue;
        context_.error(where, "unknown key \"" + key + "\" skipped");
    }
}

void LayoutBuilder::applyCommon(Node* node, const Json::Value& json, const std::string& where) {
    LayoutContext& ctx = context_;
    if (auto tag = ctx.integer(json, "tag", where, INT_MIN, INT_MAX)) node->setTag(*tag);
    if (auto z = ctx.integer(json, "z", where, INT_MIN, INT_MAX)) node->setLocalZOrder(*z);
    if (auto size = ctx.size(json, "size", where)) node->setContentSize(*size);
    if (auto anchor = ctx.vec2(json, "anchor", where)) node->setAnchorPoint(*anchor);
    if (auto position = ctx.vec2(json, "position", where)) node->setPosition(*position);
    // Applied in this order, so "scaleX" refines "scale" and "rotationX" refines "rotation".
    struct NumberProperty {
        const char* key;
        void (Node::*set)(float);
    };
    static constexpr NumberProperty kNumbers[] = {
        {"scale", &Node::setScale},       {"scaleX", &Node::setScaleX},       {"scaleY", &Node::setScaleY},
        {"rotation", &Node::setRotation}, {"rotationX", &Node::setRotationX}, {"rotationY", &Node::setRotationY},
    };
    for (const NumberProperty& p : kNumbers) {
        if (auto value = ctx.number(json, p.key, where)) (node->*p.set)(*value);
    }
    if (auto opacity = ctx.integer(json, "opacity", where, 0, 255)) node->setOpacity(static_cast<uint8_t>(*opacity));
    if (auto visible = ctx.boolean(json, "visible", where)) node->setVisible(*visible);
    if (auto color = ctx.color(json, "color", where)) node->setColor(*color);
}

void LayoutBuilder::noteIdAndMember(Node* node, const Json::Value& json, const std::string& where) {
    LayoutContext& ctx = context_;
    if (auto id = ctx.string(json, "id", where)) {
        if (id->empty()) ctx.error(where, "\"id\" must not be empty");
        else ctx.addId(*id, node, where);
    }
    if (auto member = ctx.string(json, "member", where)) {
        if (member->empty()) ctx.error(where, "\"member\" must not be empty");
        else members_.push_back({*member, node, where});
    }
}

void LayoutBuilder::bindMembers() {
    LayoutOwner* owner = context_.owner();
    for (const Member& m : members_) {
        // The owner decides by name and its false return is reported, as is a missing owner. Names
        // are not checked for duplicates, so two nodes with one name are both offered, in the
        // order they were noted.
        if (!owner || !owner->assignMember(m.name, m.node.get()))
            context_.error(m.where, "member \"" + m.name + "\" is not assigned by " + context_.ownerClass());
    }
    // Emptied so that another call does not offer the same nodes again.
    members_.clear();
}

} // namespace qh
