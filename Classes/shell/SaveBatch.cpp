/*
 * Pairs beginSaves with endSaves by scope; the action text must outlive the batch, uncopied.
 */
#include "Classes/shell/SaveBatch.h"

#include "Classes/shell/DateManger.h"

namespace qh {

SaveBatch::SaveBatch(const char* action) : action_(action) { DateManger::getInstance()->beginSaves(); }

SaveBatch::~SaveBatch() { DateManger::getInstance()->endSaves(action_); }

} // namespace qh
