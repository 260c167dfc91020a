/*
 * Picks the goods' picture and hands it to the inherited makeCell, whose build step uses the
 * overrides here to put the button in the cell's own menu.
 */
#include "Classes/shop/ShopCeilSpecail.h"

#include "Classes/shell/AssetNames.h"
#include "engine/scene/MenuItemImage.h"

namespace qh {

namespace {
constexpr int kMenuZ = -1;
} // namespace

const char* ShopCeilSpecail::picturesOf(bool isPay, int id) {
    if (!isPay) return goodsPictureOf(false, id);
    // Its money goods show two pictures only: the smallest pack and one for the rest.
    if (id == 4) return asset::picture<"shop/shops_jifei2.png">();
    // Ids 6, 8 and 9 share a picture; another money id, such as 5, gives null and so no cell.
    return id == 6 || id == 8 || id == 9 ? asset::picture<"shop/shops_jifei3.png">() : nullptr;
}

ShopCeilSpecail* ShopCeilSpecail::create(int, int id, Shop* shop, bool isPay) {
    return makeCell<ShopCeilSpecail>(picturesOf(isPay, id), id, shop, isPay);
}

MenuItemImage* ShopCeilSpecail::makeButton() {
    return MenuItemImage::create(kButtonPicture, kButtonSelectedPicture, {}, [this](Ref*) { menuButtonCallback(); });
}

bool ShopCeilSpecail::placeButton() {
    menu_ = Menu::create({getMenuItem()});
    if (!menu_) return false;
    menu_->setPosition(getContent()->getPosition());
    addChild(menu_.get(), kMenuZ);
    return true;
}

void ShopCeilSpecail::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    // menu_ is null until placeButton has run, so this needs a built cell.
    menu_->setEnabled(enabled);
}

} // namespace qh
