/*
 * Sorts nodes by their dynamic class: both questions share one lookup, which runs the casts only
 * for a type_info address it has not stored yet.
 */
#include "Classes/bot/NodeKinds.h"

#include "Classes/hook/Hanger.h" // Target.h needs it whole
#include "Classes/hook/Target.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Armature.h"

#include <algorithm>

namespace qh {

NodeKinds::Kind NodeKinds::kindOf(Node* node) const {
    // Dereferencing gives the object's own class rather than Node, so the node must not be null;
    // both callers test that first.
    const std::type_info* type = &typeid(*node);
    auto it = std::find_if(known_.begin(), known_.end(), [type](const auto& k) { return k.first == type; });
    if (it != known_.end()) return it->second;
    const Kind kind = dynamic_cast<Target*>(node)     ? Kind::Target
                      : dynamic_cast<Armature*>(node) ? Kind::Figure
                                                      : Kind::Other;
    known_.emplace_back(type, kind);
    return kind;
}

Target* NodeKinds::asTarget(Node* node) const {
    return node && kindOf(node) == Kind::Target ? static_cast<Target*>(node) : nullptr;
}

bool NodeKinds::isFigure(Node* node) const { return node && kindOf(node) == Kind::Figure; }

} // namespace qh
