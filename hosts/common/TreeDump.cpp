#include "hosts/common/TreeDump.h"

#include <json/json.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

Json::Value describe(const Node* node) {
    Json::Value v(Json::objectValue);
    v["class"] = node->className();
    v["tag"] = node->getTag();
    if (!node->getName().empty()) v["name"] = node->getName();
    Json::Value pos(Json::arrayValue);
    pos.append(node->getPositionX());
    pos.append(node->getPositionY());
    v["position"] = pos;
    Json::Value size(Json::arrayValue);
    size.append(node->getContentSize().width);
    size.append(node->getContentSize().height);
    v["size"] = size;
    v["visible"] = node->isVisible();
    v["opacity"] = node->getOpacity();
    if (auto* sprite = dynamic_cast<const Sprite*>(node); sprite && !sprite->getPictureName().empty())
        v["picture"] = sprite->getPictureName();
    if (auto* atlas = dynamic_cast<const LabelAtlas*>(node)) {
        v["picture"] = atlas->getStripFile();
        v["text"] = atlas->getString();
    }
    if (auto* ttf = dynamic_cast<const LabelTTF*>(node)) v["text"] = ttf->getString();
    if (!node->getChildren().empty()) {
        Json::Value children(Json::arrayValue);
        for (const Node* child : node->getChildren()) children.append(describe(child));
        v["children"] = children;
    }
    return v;
}

std::string render(const Node* root, bool pretty) {
    if (!root) return "null";
    Json::StreamWriterBuilder builder;
    builder["indentation"] = pretty ? "  " : "";
    builder["precision"] = 6;
    return Json::writeString(builder, describe(root));
}

void collect(Node* node, const std::function<bool(Node*)>& match, std::vector<Node*>& out, bool firstOnly) {
    if (match(node)) {
        out.push_back(node);
        if (firstOnly) return;
    }
    for (Node* child : node->getChildren()) {
        collect(child, match, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

} // namespace

std::string TreeDump::toJson(const Node* root) { return render(root, true); }

uint64_t TreeDump::hash(const Node* root) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : render(root, false)) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool TreeDump::write(const Node* root, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << toJson(root) << '\n';
    if (!out) {
        Log::error("TreeDump: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

Node* TreeDump::find(Node* root, const std::function<bool(Node*)>& match) {
    std::vector<Node*> out;
    if (root) collect(root, match, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Node*> TreeDump::findAll(Node* root, const std::function<bool(Node*)>& match) {
    std::vector<Node*> out;
    if (root) collect(root, match, out, false);
    return out;
}

} // namespace qh
