/*
 * Answers questions about the node tree by walking it afresh on each call, keeping nothing between
 * calls. Button searches, point tests and general visits share one recursive walk, while the top
 * screen is picked from the scene's direct children alone.
 */
#include "Classes/bot/SceneReader.h"

#include <algorithm>
#include <charconv>

#include "Classes/shell/ScreenLayer.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace qh {

namespace {

// The walk cannot be stopped early, so callers wanting the first match guard their result
// themselves.
template <typename Visit> void walk(Node* node, const Visit& visit) {
    visit(node);
    for (Node* child : node->getChildren()) walk(child, visit);
}

// An enabled item still fails when its direct parent is not a Menu or is a disabled one.
bool takesTaps(const MenuItem* item) {
    if (!item->isEnabled() || !item->isVisibleInTree()) return false;
    auto* menu = dynamic_cast<const Menu*>(item->getParent());
    return menu && menu->isEnabled();
}

} // namespace

ScreenLayer* SceneReader::topScreen(const Scene* scene) {
    if (!scene) return nullptr;
    // A sorted copy leaves the scene's own order alone. Equal z-orders fall back to arrival: with
    // z 0, 5, 5 arriving as 1, 2, 3, the third is looked at first below.
    std::vector<Node*> order(scene->getChildren().begin(), scene->getChildren().end());
    std::stable_sort(order.begin(), order.end(), [](const Node* l, const Node* r) {
        return l->getLocalZOrder() != r->getLocalZOrder() ? l->getLocalZOrder() < r->getLocalZOrder()
                                                          : l->getArrivalOrder() < r->getArrivalOrder();
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* screen = dynamic_cast<ScreenLayer*>(*it);
        if (screen && screen->isVisible()) return screen;
    }
    return nullptr;
}

MenuItem* SceneReader::findButton(Node* root, std::string_view selectorName) {
    MenuItem* found = nullptr;
    if (!root) return nullptr;
    walk(root, [&](Node* n) {
        auto* item = dynamic_cast<MenuItem*>(n);
        if (!found && item && item->getSelectorName() == selectorName && takesTaps(item)) found = item;
    });
    return found;
}

Rect SceneReader::screenRect(const Node* node, float inset) {
    Rect r = node->getWorldBoundingBox();
    // The inset comes off each dimension once, about a fixed centre: width 100 with inset 10 gives
    // 90, 5 less at either edge. An inset beyond the size gives zero, not a negative size.
    float w = std::max(0.0f, r.size.width - inset), h = std::max(0.0f, r.size.height - inset);
    return Rect::fromCentre(Vec2(r.midX(), r.midY()), Size(w, h));
}

Vec2 SceneReader::tapPointOf(const Node* node) {
    Rect r = node->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

std::optional<int> SceneReader::numberShown(const Node* node) {
    auto* label = dynamic_cast<const LabelAtlas*>(node);
    if (!label) return std::nullopt;
    const std::string& text = label->getString();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "12/30" is refused by the end
    // check; empty or overflowing text sets the error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void SceneReader::visit(Node* root, const std::function<void(Node*)>& see) {
    if (root) walk(root, see);
}

bool SceneReader::isOnButton(Node* root, Vec2 point) {
    bool on = false;
    if (root)
        walk(root, [&](Node* n) {
            auto* item = dynamic_cast<MenuItem*>(n);
            // Disabled buttons count here too, unlike in findButton.
            if (!on && item && item->isVisibleInTree() && screenRect(item).containsPoint(point)) on = true;
        });
    return on;
}

} // namespace qh
