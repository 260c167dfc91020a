// A button inside a Menu: enabled flag, selected state and a callback that
// runs when a touch that began on it ends on it.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace qh {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    const char* className() const override { return "MenuItem"; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }
    /// The layout's name of the callback ("OnPlay"), so that a player bot can find the button.
    void setSelectorName(std::string name) { selectorName_ = std::move(name); }
    const std::string& getSelectorName() const { return selectorName_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    /// Runs the callback when enabled.
    virtual void activate();
    /// The item's rectangle in its parent's (the menu's) coordinates.
    Rect rect() const { return getBoundingBox(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    MenuItem();

private:
    Callback callback_;
    std::string selectorName_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace qh
