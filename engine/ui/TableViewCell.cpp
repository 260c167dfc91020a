/*
 * Builds autoreleased cells, which carry no row index until one is set.
 */
#include "engine/ui/TableViewCell.h"

namespace qh {

TableViewCell* TableViewCell::create() { return makeAutoreleased<TableViewCell>(); }

} // namespace qh
