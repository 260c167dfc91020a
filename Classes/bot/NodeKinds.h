// What the bot looks for among the game layer's children, told apart once per class: a
// dynamic_cast that fails walks the whole class tree comparing type names, and the bot asks of
// every child in every frame. A class is known by its type_info object, so a class whose
// type_info exists twice (once in each library) is merely asked twice; an answer is never wrong.
#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

namespace qh {

class Node;
class Target;

class NodeKinds {
public:
    /// The node as a catchable target, or null when it is none.
    Target* asTarget(Node* node) const;
    /// True when the node is a skeleton figure.
    bool isFigure(Node* node) const;

private:
    enum class Kind { Other, Target, Figure };
    Kind kindOf(Node* node) const;

    /// The classes met so far; a game layer holds a handful, so a short list beats a hash of names.
    mutable std::vector<std::pair<const std::type_info*, Kind>> known_;
};

} // namespace qh
