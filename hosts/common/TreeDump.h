// The running tree as JSON (class, tag, name, position, size, visibility, z order,
// opacity, picture, label text, children in drawing order) and a hash of it, for
// dumps and replay checks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qh {

class Node;

class TreeDump {
public:
    /// Pretty JSON of the node and its children.
    static std::string toJson(const Node* root);
    /// FNV-1a hash of the dump with reals rounded to hundredths; equal trees give equal hashes.
    static uint64_t hash(const Node* root);
    static bool write(const Node* root, const std::string& path);

    /// Depth-first search from root (root included).
    static Node* find(Node* root, const std::function<bool(Node*)>& match);
    static std::vector<Node*> findAll(Node* root, const std::function<bool(Node*)>& match);
};

} // namespace qh
