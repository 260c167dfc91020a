#include "Classes/movers/DynamicTarget.h"

namespace qh {

void DynamicTarget::setStatus(int status, Hanger*) { status_ = status; }

void DynamicTarget::intersectWithTarget(int id, Target*, HookGame*) {
    if (id == 4001) setStatus(kDestroyed, nullptr);
}

} // namespace qh
