/*
 * Shows one role either as locked, with its condition, or as recruitable, with its price, and
 * sells it for ingots. The owner calls one of the two view methods, which start a layout sequence
 * and put pictures into a tagged holder node. A buy press settles the purchase in Player at once
 * and then puts up a notice. The end of that notice arrives through InformationReBack, which
 * closes the dialog after a recruit or frees it for another press. busy_ blocks presses from the
 * purchase until that end, and again from close onwards.
 */
#include "Classes/shop/RoleInformation.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr int kIngots = 1;

// What the unlock view of a role shows: its condition, and for the roles opened by stars the
// player's star total under "already have".
struct UnlockView {
    int roleId;
    const char* condition;
    bool showsStars;
};
constexpr UnlockView kUnlockViews[] = {
    {2, asset::picture<"petsLayer/pet_1.png">(), true},
    {3, asset::picture<"petsLayer/pet_2.png">(), true},
    {5, asset::picture<"petsLayer/pet_3.png">(), false},
};

} // namespace

RoleInformation::RoleInformation() {
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

RoleInformation::~RoleInformation() { Log::debug("RoleInformation::~RoleInformation"); }

MenuItem::Callback RoleInformation::resolveMenuSelector(const std::string& name) {
    if (name == "OnBuy") return [this](Ref* s) { onMenuItemBuyClicked(s); };
    if (name == "OnOff") return [this](Ref* s) { onMenuItemOffClicked(s); };
    if (name == "OnUnlock") return [this](Ref* s) { onMenuItemUnlockClicked(s); };
    return {};
}

void RoleInformation::setForwardLayer(ScreenLayer* owner) { owner_ = owner; }

// -- the two views

void RoleInformation::showView(const char* sequence, int roleId) {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(sequence);
    roleId_ = roleId;
}

void RoleInformation::addPicture(Node* picture, float x, float y) {
    Node* holder = getChildByTag(kPicturesTag);
    if (!holder) {
        Log::error("RoleInformation  the layout has no node %d for the pictures", kPicturesTag);
        return;
    }
    if (!picture) return;
    picture->setPosition(x, y);
    holder->addChild(picture);
}

void RoleInformation::getRoleAboutInfromationByRoleId(int roleId) {
    showView("jiesuo", roleId);
    // A role missing from the table gets the view without pictures. Role 5 stops after its
    // condition; for 2 and 3 the star picture and the total follow it.
    for (const UnlockView& view : kUnlockViews) {
        if (view.roleId != roleId) continue;
        addPicture(Sprite::create(view.condition), 0, 10);
        if (!view.showsStars) return;
        addPicture(Sprite::create(asset::picture<"petsLayer/pet_yiyongyou.png">()), 0, -40);
        const std::string stars = std::to_string(Player::getInstance()->getStarSum());
        addPicture(LabelAtlas::create(stars, asset::picture<"petsLayer/pet_shuzi.png">(), 16, 21, '0'), 5, -50);
    }
}

void RoleInformation::getRoleGetInfromationByRoleId(int roleId) {
    showView("zhaomu", roleId);
    const int price = Global::getRolePriceByRoleId(roleId);
    // A negative price means the role is not for sale: the view opens with no pictures.
    if (price < 0) return;
    addPicture(Sprite::create(asset::picture<"heros/h_zhaomu.png">()), -60, 0);
    addPicture(Sprite::create(asset::picture<"heros/h_yuanbao2.png">()), 30, 20);
    addPicture(Sprite::create(asset::picture<"text/i_x.png">()), 70, 22);
    addPicture(LabelAtlas::create(std::to_string(price), asset::picture<"heros/h_zhaomushuzi.png">(), 22, 30, '0'), 90,
               8);
}

// -- buttons

void RoleInformation::onMenuItemBuyClicked(Ref*) {
    if (busy_) return;
    const int price = Global::getRolePriceByRoleId(roleId_);
    // A role without a price is owned from the first run: there is nothing to sell.
    if (price < 0) {
        Log::error("RoleInformation::onMenuItemBuyClicked  role %d has no price", roleId_);
        return;
    }
    // Set before the ingots are touched, so a second press while the notice plays cannot pay
    // twice.
    busy_ = true;
    SoundEffect::play(SoundEffect::kClick);
    Player& player = *Player::getInstance();
    // An exact sum is enough: 500 ingots at a price of 500 recruit the role and leave 0, while 499
    // change nothing. The result stays in recruited_ for InformationReBack, which runs after the
    // notice.
    recruited_ = player.getPropNum(kIngots) >= price;
    if (recruited_) {
        player.appendPropNum(kIngots, -price);
        player.savePropNum(kIngots);
        player.setRoleHavingStatusByRoleId(roleId_, true);
    }
    SoundEffect::play(recruited_ ? SoundEffect::kBought : SoundEffect::kRefused);
    notice(recruited_ ? InterimPromptLayer::kBought : InterimPromptLayer::kTooFewIngots);
}

void RoleInformation::notice(int kind) {
    InterimPromptLayer* note = ScreenNavigator::buildAs<InterimPromptLayer>(
        ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::RoleInformation});
    if (!note) {
        // Without its notice the dialog would wait for an end that never comes.
        InformationReBack();
        return;
    }
    note->doPromptByType(kind);
    ScreenNavigator::addLayerToRunningScene(note);
}

bool RoleInformation::InformationReBack() {
    busy_ = false;
    // After a refusal the dialog stays open and takes presses again.
    if (recruited_) close(true);
    return true;
}

void RoleInformation::onMenuItemOffClicked(Ref*) {
    if (busy_) return;
    SoundEffect::play(SoundEffect::kClick);
    close(false);
}

void RoleInformation::close(bool recruited) {
    // After a recruit InformationReBack has just cleared busy_, so it is set again for the time
    // until the dialog is gone.
    busy_ = true;
    // The owner is held weakly and may be gone by now. It is told before the removal, which can
    // drop the last reference to this dialog.
    if (ScreenLayer* owner = owner_.get()) owner->reBack(0, recruited);
    ScreenNavigator::removeLayerToRunningScene(this);
}

} // namespace qh
