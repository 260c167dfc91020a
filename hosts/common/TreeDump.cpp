/*
 * Turns a node tree into a JSON value, and that value into readable text for a dump or a number
 * for comparing two runs. Both outputs go through describe, which walks the tree recursively; the
 * text asks for the extra box fields and the hash leaves them out, so a field added to describe
 * outside describeBox changes the hashes. The searches share a separate walk, collect, which takes
 * children in the order the node holds them, not in the drawing order of the dump.
 */
#include "hosts/common/TreeDump.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "hosts/common/WordedPicture.h"

namespace qh {

namespace {

Json::Value pair(float a, float b) {
    Json::Value v(Json::arrayValue);
    v.append(a);
    v.append(b);
    return v;
}

// Where the node is drawn, for a reader who checks a screen from outside the game. Left out of
// the hash, which the golden run has pinned on the fields before it.
void describeBox(const Node* node, Json::Value& v) {
    v["anchor"] = pair(node->getAnchorPoint().x, node->getAnchorPoint().y);
    v["scale"] = pair(node->getScaleX(), node->getScaleY());
    v["rotation"] = pair(node->getRotationX(), node->getRotationY());
    const Rect box = node->getWorldBoundingBox();
    Json::Value bounds(Json::arrayValue);
    // The lower corner, then width and height rather than the opposite corner: a box from (10, 20)
    // to (40, 60) gives [10, 20, 30, 40].
    for (float f : {box.minX(), box.minY(), box.size.width, box.size.height}) bounds.append(f);
    v["bounds"] = bounds;
    if (auto* sprite = dynamic_cast<const Sprite*>(node); sprite && !sprite->getPictureName().empty())
        v["worded"] = WordedPicture::isWorded(sprite->getPictureName());
}

Json::Value describe(const Node* node, bool boxes) {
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
    v["z"] = node->getLocalZOrder();
    v["opacity"] = node->getOpacity();
    if (boxes) describeBox(node, v);
    if (auto* sprite = dynamic_cast<const Sprite*>(node); sprite && !sprite->getPictureName().empty())
        v["picture"] = sprite->getPictureName();
    if (auto* atlas = dynamic_cast<const LabelAtlas*>(node)) {
        v["picture"] = atlas->getStripFile();
        v["text"] = atlas->getString();
    }
    if (auto* ttf = dynamic_cast<const LabelTTF*>(node)) v["text"] = ttf->getString();
    if (!node->getChildren().empty()) {
        // Drawing order, whether or not a draw or a touch has sorted the children yet.
        std::vector<const Node*> order(node->getChildren().begin(), node->getChildren().end());
        // Children with z 0 and arrival 5, z 0 and arrival 2, and z -1 come out as z -1, arrival
        // 2, arrival 5. The sort works on a copy, so taking a dump does not reorder the running
        // tree.
        std::stable_sort(order.begin(), order.end(), [](const Node* l, const Node* r) {
            return l->getLocalZOrder() != r->getLocalZOrder() ? l->getLocalZOrder() < r->getLocalZOrder()
                                                              : l->getArrivalOrder() < r->getArrivalOrder();
        });
        Json::Value children(Json::arrayValue);
        for (const Node* child : order) children.append(describe(child, boxes));
        v["children"] = children;
    }
    return v;
}

// The dump in a form that does not depend on how floats print: reals in whole
// hundredths, so noise far below what a player sees cannot change a hash.
void appendStable(const Json::Value& v, std::string& out) {
    switch (v.type()) {
    case Json::realValue: {
        double d = v.asDouble();
        // 12.344 and 12.3441 both become 1234, while 12.346 becomes 1235. Infinities and NaN all
        // become "nan", as llround has no defined result for them.
        out += std::isfinite(d) ? std::to_string(std::llround(d * 100)) : "nan";
        break;
    }
    // Quoted and escaped, so that a comma or bracket inside a label cannot pass for structure.
    case Json::stringValue: out += Json::valueToQuotedString(v.asCString()); break;
    case Json::arrayValue:
        out += '[';
        for (const Json::Value& item : v) appendStable(item, out), out += ',';
        out += ']';
        break;
    case Json::objectValue:
        out += '{';
        // Json::Value keeps its members sorted by key, so the order in which describe sets the
        // fields does not reach the hash.
        for (const std::string& key : v.getMemberNames()) {
            out += key + ':';
            appendStable(v[key], out);
            out += ',';
        }
        out += '}';
        break;
    default: out += v.asString(); break;
    }
}

void collect(Node* node, const std::function<bool(Node*)>& match, std::vector<Node*>& out, bool firstOnly) {
    if (match(node)) {
        out.push_back(node);
        if (firstOnly) return;
    }
    for (Node* child : node->getChildren()) {
        collect(child, match, out, firstOnly);
        // Relies on out being empty when the search starts: a non-empty list is how a match deep
        // in one branch stops the walk in the callers above it.
        if (firstOnly && !out.empty()) return;
    }
}

} // namespace

std::string TreeDump::toJson(const Node* root) {
    if (!root) return "null";
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    // Significant digits, not decimals: 1234.567 is written as 1234.57. The hash reads the values
    // themselves and is not affected.
    builder["precision"] = 6;
    return Json::writeString(builder, describe(root, true));
}

uint64_t TreeDump::hash(const Node* root) {
    std::string stable;
    if (root) appendStable(describe(root, false), stable);
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : stable) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool TreeDump::write(const Node* root, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << toJson(root) << '\n';
    // One test covers both failures: a file that did not open leaves the stream failed, and the
    // output above then writes nothing.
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
