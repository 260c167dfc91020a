#include "engine/scene/MenuItem.h"

namespace qh {

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this); // the callback may remove the menu
    Callback cb = callback_;
    cb(this);
}

} // namespace qh
