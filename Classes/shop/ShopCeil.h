// One goods square of the shop: the goods' picture, a recommend badge on the
// money goods, the count held of an ingot goods (at most 99 shown), and a
// button, kept in the shop's page menu, that reports the choice to the shop.
// ShopCeilSpecail, the variant with a menu of its own, builds on it.
// Depends on engine/scene and Player (the counts).
#pragma once

#include "Classes/shell/AssetNames.h"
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
    static constexpr const char* kClassName = "ShopCeil";
    const char* className() const override { return kClassName; }

    void setIsRecommend(bool shown) override;
    void setIsDisCount(bool shown) override;
    LabelAtlas* getNum() override { return numLabel_.get(); }
    void updateNum() override;
    /// The cell's own touches and its button: a disabled button shows its disabled picture and
    /// ignores taps.
    virtual void setTouchEnabled(bool enabled);
    int getId() override { return id_; }
    bool getIsPay() override { return isPay_; }
    MenuItemImage* getMenuItem() const { return menuItem_.get(); }
    /// Kept for the cells' common interface; a cell's picture and price are fixed when it is built.
    void setImageAndPriceById(int) {}

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ShopCeil(int id, Shop* shop, bool isPay);

    /// The goods' picture, the badges, the count label and the button, put in place by placeButton.
    bool build(const char* goodsPicture);
    /// This cell's button: normal, selected and disabled pictures.
    virtual MenuItemImage* makeButton();
    /// Puts the button where the shop's taps reach it and sizes the cell; false when it cannot.
    virtual bool placeButton();
    Node* getContent() const { return content_.get(); }

    static constexpr const char* kButtonPicture = asset::picture<"shop/shops_anniu1.png">();
    static constexpr const char* kButtonSelectedPicture = asset::picture<"shop/shops_anniu2.png">();

    /// Reports the choice to the shop: its information, then its pay or buy button.
    void menuButtonCallback();
    /// The picture of a goods the shop sells; null for any other.
    static const char* goodsPictureOf(bool isPay, int id);
    /// A built cell of the class with the goods' picture; none, logged, without a picture or a shop.
    template <typename Cell> static Cell* makeCell(const char* picture, int id, Shop* shop, bool isPay) {
        Cell* cell = nullptr;
        if (canMake(Cell::kClassName, picture, id, shop, isPay)) cell = makeAutoreleased<Cell>(id, shop, isPay);
        return cell && cell->build(picture) ? cell : nullptr;
    }
    static bool canMake(const char* className, const char* picture, int id, const Shop* shop, bool isPay);

private:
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
