// What a layout's root object offers the reader: the handlers of the layout's
// "On…" buttons, the functions of its timeline callbacks, and the members it
// binds by name. The root's animation manager is offered as the member
// "mAnimationManager". A screen derives from its node class and from this.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/MenuItem.h"

namespace qh {

class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;

    /// The handler of a button's selector ("OnBack"), or an empty one when the name is not known.
    virtual MenuItem::Callback resolveMenuSelector(const std::string& name) { return {}; }
    /// The function of a timeline callback ("calFinish1", "OnStart1"), or an empty one when not known.
    virtual std::function<void()> resolveCallback(const std::string& name) { return {}; }
    /// Takes a node, or the animation manager, that the layout binds to a member name; false when
    /// the name is not known (true also when bindMember refused its type).
    virtual bool assignMember(const std::string& name, Ref* object) { return false; }

protected:
    /// Keeps `object` in `target` when it is a T; otherwise logs one error line naming the caller's
    /// source file, function and line, and leaves `target` empty. True when bound.
    template <typename T>
    static bool bindMember(Ref* object, RefPtr<T>& target, const std::string& name, const char* file = __builtin_FILE(),
                           int line = __builtin_LINE(), const char* function = __builtin_FUNCTION()) {
        T* typed = dynamic_cast<T*>(object);
        if (!typed) reportWrongMember(object, name, file, line, function);
        target = typed;
        return typed != nullptr;
    }
    /// As above, for a member that only observes: it reads null once the node has been freed.
    template <typename T>
    static bool bindMember(Ref* object, WeakRef<T>& target, const std::string& name,
                           const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                           const char* function = __builtin_FUNCTION()) {
        T* typed = dynamic_cast<T*>(object);
        if (!typed) reportWrongMember(object, name, file, line, function);
        target = typed;
        return typed != nullptr;
    }

private:
    static void reportWrongMember(Ref* object, const std::string& name, const char* file, int line,
                                  const char* function);
};

} // namespace qh
