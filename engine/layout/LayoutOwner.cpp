#include "engine/layout/LayoutOwner.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"

namespace qh {

void LayoutOwner::reportWrongMember(Ref* object, const std::string& name, const char* file, int line,
                                    const char* function) {
    const char* slash = std::strrchr(file, '/');
    const char* what = "nothing";
    if (auto* node = dynamic_cast<Node*>(object)) what = node->className();
    else if (dynamic_cast<AnimationManager*>(object)) what = "AnimationManager";
    else if (object) what = "an object of another type";
    Log::error("%s:%d: %s: member \"%s\" is %s, not of the member's type; left empty", slash ? slash + 1 : file, line,
               function, name.c_str(), what);
}

} // namespace qh
