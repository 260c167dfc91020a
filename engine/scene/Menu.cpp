/*
 * Turns a claimed touch into selection and activation of menu items. selected_ carries the state
 * between the touch handlers: it follows the finger from item to item and is empty while the
 * finger is on none, so ending there activates nothing.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/MenuItem.h"

namespace qh {

Menu::Menu() {
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

Menu* Menu::create() { return makeAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* m = create();
    for (MenuItem* item : items) {
        if (item) m->addChild(item);
    }
    return m;
}

void Menu::addItem(MenuItem* item) {
    if (item) addChild(item);
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // rect() is in the menu's coordinates, so the touch is brought there once, not into each
    // item's own space.
    Vec2 local = convertToNodeSpace(world);
    const auto& children = getChildren();
    // Topmost item first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch& touch) {
    // A selected item means a touch is already in progress, so a second finger is refused.
    if (!enabled_ || !isVisibleInTree() || selected_) return false;
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) return false;
    selected_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    MenuItem* item = itemAt(touch.getLocation());
    MenuItem* current = selected_.get();
    if (item == current) return;
    if (current) current->unselected();
    selected_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch& touch) {
    MenuItem* item = selected_.get();
    // Emptied before the callback runs, so the menu is already free for a new touch.
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch& touch) {
    if (MenuItem* item = selected_.get()) item->unselected();
    selected_ = nullptr;
}

} // namespace qh
