// What the bot can see of the running scene, as a player sees the screen: the
// screen on top, the buttons of a screen found by their layout names with the
// point to tap them, the numbers their digit labels show, and nodes of a class.
// It only reads the tree; it never calls into the game.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace qh {

class MenuItem;
class Scene;
class ScreenLayer;

class SceneReader {
public:
    /// The visible screen drawn last among the scene's layers, or null.
    static ScreenLayer* topScreen(const Scene* scene);
    /// A visible, enabled button of that layout name under the root, or null.
    static MenuItem* findButton(Node* root, std::string_view selectorName);
    /// Where a finger lands on the node: the middle of its rectangle on the screen.
    static Vec2 tapPointOf(const Node* node);
    /// The node's rectangle on the screen, shrunk by `inset` points on each side's width and height.
    static Rect screenRect(const Node* node, float inset = 0);
    /// The whole number a digit label shows, or nothing for another node or a non-number.
    static std::optional<int> numberShown(const Node* node);
    /// Every node of the type under the root (the root included), in drawing-tree order.
    template <typename T> static std::vector<T*> findAll(Node* root) {
        std::vector<T*> out;
        visit(root, [&out](Node* n) {
            if (isA<T>(n)) out.push_back(dynamic_cast<T*>(n));
        });
        return out;
    }
    /// Whether the node is a T, asked of dynamic_cast once per class: a cast that fails compares
    /// type names along the whole class tree, and the bot asks it of every node in every frame.
    template <typename T> static bool isA(Node* n) {
        static std::vector<std::pair<const std::type_info*, bool>> known;
        const std::type_info* type = &typeid(*n);
        for (const auto& [seen, is] : known) {
            if (seen == type) return is;
        }
        known.emplace_back(type, dynamic_cast<T*>(n) != nullptr);
        return known.back().second;
    }
    /// Calls `see` on every node under the root (the root included), parents first.
    static void visit(Node* root, const std::function<void(Node*)>& see);
    /// True when a visible button anywhere under the root covers the point.
    static bool isOnButton(Node* root, Vec2 point);
};

} // namespace qh
