#include "engine/base/SharedLibrary.h"

#include "engine/base/Log.h"

#include <dlfcn.h>

namespace qh {

bool SharedLibrary::open(const char* user) {
    if (tried_) return handle_ != nullptr;
    tried_ = true;
    user_ = user;
    // Bound in full now, so that a missing function shows here rather than at its first call.
    handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) Log::error("%s: cannot load %s (%s)", user, file_.c_str(), dlerror());
    return handle_ != nullptr;
}

void* SharedLibrary::address(const char* name) const {
    void* found = handle_ ? dlsym(handle_, name) : nullptr;
    if (!found && handle_) Log::error("%s: %s has no function %s", user_.c_str(), file_.c_str(), name);
    return found;
}

} // namespace qh
