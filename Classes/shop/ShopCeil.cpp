/*
 * Builds one goods cell of the shop and passes its presses on to the shop. A cell is made from a
 * goods kind and an id, which together select its picture, and build() then assembles the picture,
 * two badges, a button and, for ingot goods, the held count. The button is added to the shop's
 * page menu instead of the cell, so that menu must exist before a cell is built. A press first
 * tells the shop which goods was chosen and then calls the handler for that kind of goods.
 */
#include "Classes/shop/ShopCeil.h"

#include <algorithm>
#include <string>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Player.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

struct GoodsPicture {
    bool isPay;
    int id;
    const char* picture;
};
constexpr GoodsPicture kGoodsPictures[] = {
    {true, 4, asset::picture<"shop/shops_jifei2.png">()}, {true, 6, asset::picture<"shop/shops_jifei3.png">()},
    {true, 8, asset::picture<"shop/shops_jifei4.png">()}, {true, 9, asset::picture<"shop/shops_jifei6.png">()},
    {false, 2, asset::picture<"heros/h_zd.png">()},       {false, 3, asset::picture<"heros/h_llys.png">()},
    {false, 4, asset::picture<"heros/h_sl.png">()},       {false, 5, asset::picture<"heros/h_miaozhunjing.png">()},
};

constexpr const char* kRecommendPicture = asset::picture<"shop/shops_tuijian.png">();
constexpr const char* kDisCountPicture = asset::picture<"shop/shops_tejia.png">();
constexpr float kBadgeX = -20, kBadgeY = 20;
constexpr float kCountY = -38, kOneDigitX = 20, kTwoDigitsX = 11;

} // namespace

// Both kind and id must match because the two id ranges overlap: id 4 gives shops_jifei2.png as a
// money goods but h_sl.png as an ingot goods. A pair outside the table yields null, which canMake
// reports as not sold.
const char* ShopCeil::goodsPictureOf(bool isPay, int id) {
    for (const GoodsPicture& row : kGoodsPictures) {
        if (row.isPay == isPay && row.id == id) return row.picture;
    }
    return nullptr;
}

ShopCeil* ShopCeil::create(int, int id, Shop* shop, bool isPay) {
    return makeCell<ShopCeil>(goodsPictureOf(isPay, id), id, shop, isPay);
}

bool ShopCeil::canMake(const char* className, const char* picture, int id, const Shop* shop, bool isPay) {
    if (picture && shop) return true;
    Log::error("%s::create  %s %d  %s", className, isPay ? "PayId" : "PropId", id,
               picture ? "has no shop" : "is not sold in the shop");
    return false;
}

ShopCeil::ShopCeil(int id, Shop* shop, bool isPay) : isPay_(isPay), id_(id), shop_(shop) {}

ShopCeil::~ShopCeil() = default;

bool ShopCeil::build(const char* goodsPicture) {
    content_ = Node::create();
    recommendSprite_ = Sprite::create(kRecommendPicture);
    disCountSprite_ = Sprite::create(kDisCountPicture);
    menuItem_ = makeButton();
    Sprite* goods = Sprite::create(goodsPicture);
    // Every piece is checked before the first one is attached, so a picture that fails to load
    // ends the build with no children added.
    if (!content_ || !recommendSprite_ || !disCountSprite_ || !menuItem_ || !goods) return false;
    disCountSprite_->setVisible(false);
    recommendSprite_->setVisible(isPay_);
    content_->setContentSize({kWidth, kHeight});
    addChild(content_.get());
    if (!placeButton()) return false;
    content_->addChild(goods);
    content_->addChild(disCountSprite_.get());
    content_->addChild(recommendSprite_.get());
    disCountSprite_->setPosition(kBadgeX, kBadgeY);
    recommendSprite_->setPosition(kBadgeX, kBadgeY);
    updateNum();
    return true;
}

MenuItemImage* ShopCeil::makeButton() {
    return MenuItemImage::create(kButtonPicture, kButtonSelectedPicture, kButtonPicture,
                                 [this](Ref*) { menuButtonCallback(); });
}

bool ShopCeil::placeButton() {
    Menu* pageMenu = shop_ ? shop_.get()->getPageMenu() : nullptr;
    if (!pageMenu) return false;
    setContentSize({kWidth, kHeight});
    pageMenu->addItem(menuItem_.get());
    return true;
}

void ShopCeil::setIsRecommend(bool shown) { recommendSprite_->setVisible(shown); }

void ShopCeil::setIsDisCount(bool shown) { disCountSprite_->setVisible(shown); }

// Call again whenever the held count changes, as the label is rebuilt from the profile and does
// not follow it. Money goods have no count.
void ShopCeil::updateNum() {
    if (isPay_) return;
    if (numLabel_) numLabel_->removeFromParentAndCleanup(true);
    const int held = Player::getInstance()->getPropNum(id_);
    numLabel_ = LabelAtlas::create(std::to_string(std::clamp(held, 0, kShownCountCap)),
                                   asset::picture<"shop/shops_shuzi.png">(), 15, 20, '0');
    // After a failed creation numLabel_ is null, so the cell shows no number and the next call has
    // nothing to remove.
    if (!numLabel_) return;
    content_->addChild(numLabel_.get());
    // Shifts the label left for wider numbers: 7 held puts it at x 20, 12 held at x 11.
    numLabel_->setPosition(held < 10 ? kOneDigitX : kTwoDigitsX, kCountY);
}

// The button sits in the shop's menu, so switching the layer alone would leave it pressable.
void ShopCeil::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    menuItem_->setEnabled(enabled);
}

void ShopCeil::menuButtonCallback() {
    Shop* shop = shop_.get();
    if (!shop) return;
    // Must come before the handlers below, which act on the goods chosen here.
    shop->setPropInformation(id_, this, isPay_);
    if (isPay_) shop->onMenuItemPayButtonClicked();
    else shop->onMenuItemButtonClicked();
}

} // namespace qh
