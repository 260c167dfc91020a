// One goods square of the shop: the goods' picture, a recommend badge on the
// money goods, the count held of an ingot goods (at most 99 shown), and a
// button, kept in the shop's page menu, that reports the choice to the shop.
// Depends on engine/scene and Player (the counts).
#pragma once

#include "Classes/shop/ShopCeilBase.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace qh {

class LabelAtlas;
class MenuItemImage;
class Shop;
class Sprite;

class ShopCeil : public Layer, public ShopCeilBase {
public:
    /// Width and height of a cell, in points.
    static constexpr float kWidth = 96;
    static constexpr float kHeight = 107;
    /// The most a count label shows.
    static constexpr int kShownCountCap = 99;

    /// The cell of a PayId (isPay) or a PropId, its button already in the shop's page menu. The
    /// leading int is not read. Autoreleased; none for a goods the shop does not sell (logged).
    static ShopCeil* create(int unused, int id, Shop* shop, bool isPay);
    ~ShopCeil() override;
    const char* className() const override { return "ShopCeil"; }

    void setIsRecommend(bool shown) override;
    void setIsDisCount(bool shown) override;
    LabelAtlas* getNum() override { return numLabel_.get(); }
    void updateNum() override;
    /// The cell's own touches and its button: a disabled button shows its disabled picture and
    /// ignores taps.
    void setTouchEnabled(bool enabled);
    int getId() override { return id_; }
    bool getIsPay() override { return isPay_; }
    MenuItemImage* getMenuItem() const { return menuItem_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ShopCeil(int id, Shop* shop, bool isPay);

private:
    bool build(const char* goodsPicture);
    void menuButtonCallback();

    bool isPay_;
    int id_;
    WeakRef<Shop> shop_;
    RefPtr<Node> content_;
    RefPtr<Sprite> recommendSprite_;
    RefPtr<Sprite> disCountSprite_;
    RefPtr<MenuItemImage> menuItem_;
    RefPtr<LabelAtlas> numLabel_;
};

} // namespace qh
