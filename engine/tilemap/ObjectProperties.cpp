/*
 * Answers look-ups by handing the view's index range to the arena; a view without an arena behaves
 * as empty.
 */
#include "engine/tilemap/ObjectProperties.h"

#include "engine/tilemap/PropertyArena.h"

namespace qh {

Value ObjectProperties::get(std::string_view name) const { return arena_ ? arena_->find(begin_, end_, name) : Value(); }

ValueMap ObjectProperties::toMap() const { return arena_ ? arena_->toMap(begin_, end_) : ValueMap(); }

} // namespace qh
