// The goods cell with a menu of its own: the same goods, badges, count label
// and report to the shop as ShopCeil, with its button in a menu that is the
// cell's child instead of the shop's page menu. Nothing builds it yet.
// Depends on ShopCeil.
#pragma once

#include "Classes/shop/ShopCeil.h"
#include "engine/scene/Menu.h"

namespace qh {

class ShopCeilSpecail : public ShopCeil {
public:
    /// The cell of a PayId (isPay) or a PropId with its own menu. The leading int is not read.
    /// Autoreleased; none for a goods it does not show (logged).
    static ShopCeilSpecail* create(int unused, int id, Shop* shop, bool isPay);
    static constexpr const char* kClassName = "ShopCeilSpecail";
    const char* className() const override { return kClassName; }

    /// The cell's touches and those of its own menu.
    void setTouchEnabled(bool enabled) override;
    Menu* getMenu() const { return menu_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ShopCeilSpecail(int id, Shop* shop, bool isPay) : ShopCeil(id, shop, isPay) {}

    MenuItemImage* makeButton() override;
    bool placeButton() override;

private:
    static const char* picturesOf(bool isPay, int id);

    RefPtr<Menu> menu_;
};

} // namespace qh
