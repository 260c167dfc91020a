// A holder of menu items that takes touches one at a time and swallows them:
// the item under a touch is selected while the finger stays on it and activated
// when the touch ends on it.
#pragma once

#include <initializer_list>

#include "engine/scene/Layer.h"

namespace qh {

class MenuItem;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    const char* className() const override { return "Menu"; }

    void addItem(MenuItem* item);
    /// A disabled menu claims no touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Menu();

private:
    MenuItem* itemAt(Vec2 world) const;
    WeakRef<MenuItem> selected_;
    bool enabled_ = true;
};

} // namespace qh
