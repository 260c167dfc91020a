/*
 * Maps class names to factories; a later registration replaces an earlier one, and findFactory
 * treats an empty factory as none.
 */
#include "engine/layout/LoaderRegistry.h"

namespace qh {

void LoaderRegistry::addClass(const std::string& className, Factory factory) {
    factories_[className] = std::move(factory);
}

const LoaderRegistry::Factory* LoaderRegistry::findFactory(const std::string& className) const {
    auto it = factories_.find(className);
    return it == factories_.end() || !it->second ? nullptr : &it->second;
}

} // namespace qh
