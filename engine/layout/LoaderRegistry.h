// The classes one layout read may create: a class name ("lytLayerShop") and the
// factory that makes its object. Each read gets a registry of its own, so two
// screens can register different classes under the same name for their layouts.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace qh {

class Node;

class LoaderRegistry {
public:
    /// Makes a new object the way a create() does: autoreleased, or null on failure.
    using Factory = std::function<Node*()>;

    /// Registers (or replaces) the factory of a class name.
    void addClass(const std::string& className, Factory factory);
    /// Registers T::create() under a class name.
    template <typename T> void addClass(const std::string& className) {
        addClass(className, [] { return static_cast<Node*>(T::create()); });
    }
    bool hasClass(const std::string& className) const { return factories_.count(className) != 0; }
    /// The factory of a class name, or null.
    const Factory* findFactory(const std::string& className) const;

private:
    std::unordered_map<std::string, Factory> factories_;
};

} // namespace qh
