/*
 * Builds the page pictures once, on first entry, and turns pages by switching which one is
 * visible. A turn goes from a button handler through turnTo(), which hides the old page and sets
 * the buttons, to setInformation(), which records and shows the new one and moves the marker dot.
 * page_, pages_ and dots_ share one index from 0 to 7.
 */
#include "Classes/frontend/HalpLayer.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
constexpr int kPagesGroupTag = 1;
constexpr int kMenuTag = 999;
constexpr int kPreviousButtonTag = 1;
constexpr int kNextButtonTag = 2;
constexpr int kPageZ = 999;
constexpr int kCurrentDotZ = 998;
constexpr Vec2 kPageAt{-10, -20};
constexpr int kDotSpacing = 18;
constexpr int kDotsY = 90;
} // namespace

HalpLayer::~HalpLayer() { Log::debug("HalpLayer::~HalpLayer"); }

MenuItem::Callback HalpLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnLeft") return [this](Ref* sender) { onMenuItemLeftClicked(sender); };
    if (name == "OnRight") return [this](Ref* sender) { onMenuItemRightClicked(sender); };
    return ClosingPanel::resolveMenuSelector(name);
}

std::string HalpLayer::pagePicture(int index) {
    return asset::numbered(asset::pictures<"helps/support_%d.png", 1, kPageCount>(), index == 0 ? kPageCount : index);
}

Sprite* HalpLayer::getSpriteByIndex(int index) const { return Sprite::create(pagePicture(index)); }

void HalpLayer::onEnter() {
    ClosingPanel::onEnter();
    // Entering again keeps the pages and the current position; building twice would append another
    // eight of each.
    if (!pages_.empty()) return;
    Node* group = getChildByTag(kPagesGroupTag);
    if (!group) {
        Log::error("HalpLayer::onEnter  the layout has no page group (tag %d)", kPagesGroupTag);
        group = this;
    }
    page_ = 0;
    for (int i = 0; i < kPageCount; ++i) {
        Sprite* page = getSpriteByIndex(i);
        page->setVisible(false);
        page->setPosition(kPageAt);
        group->addChild(page, kPageZ);
        pages_.emplace_back(page);
    }
    // Whole-number arithmetic centres the row: with eight pages the dots stand at 337, 355, ... 463.
    const int firstX = 400 - (kPageCount * kDotSpacing) / 2 + kDotSpacing / 2;
    for (int j = 0; j < kPageCount; ++j) {
        Sprite* dot = Sprite::create(asset::picture<"helps/support_dian1.png">());
        dot->setPosition({float(firstX + kDotSpacing * j), float(kDotsY)});
        addChild(dot);
        dots_.emplace_back(dot);
    }
    // The marker and the dots are direct children of this layer, so setInformation() can copy a
    // dot's position unchanged.
    currentDot_ = Sprite::create(asset::picture<"helps/support_dian2.png">());
    addChild(currentDot_.get(), kCurrentDotZ);
    setInformation(0);
    showPageButton(kPreviousButtonTag, false);
    runBusy("chuxian");
}

void HalpLayer::onMenuItemLeftClicked(Ref*) {
    // The range check backs up the hidden button: at page 0 a click does nothing, so turnTo()
    // never gets -1.
    if (busy_ || page_ <= 0) return;
    SoundEffect::play(SoundEffect::kClick);
    turnTo(page_ - 1);
}

void HalpLayer::onMenuItemRightClicked(Ref*) {
    if (busy_ || page_ >= kPageCount - 1) return;
    SoundEffect::play(SoundEffect::kClick);
    turnTo(page_ + 1);
}

void HalpLayer::turnTo(int page) {
    // The old page is hidden first, because setInformation() overwrites page_, the record of which
    // one is showing.
    pages_[page_]->setVisible(false);
    // Both buttons are set on each turn: going from page 6 to 7 hides next, and going back to 6
    // shows it again.
    showPageButton(kPreviousButtonTag, page > 0);
    showPageButton(kNextButtonTag, page < kPageCount - 1);
    setInformation(page);
}

void HalpLayer::setInformation(int page) {
    page_ = page;
    pages_[page]->setVisible(true);
    currentDot_->setPosition(dots_[page]->getPosition());
}

void HalpLayer::showPageButton(int tag, bool shown) {
    Node* menu = getChildByTag(kMenuTag);
    Node* button = menu ? menu->getChildByTag(tag) : nullptr;
    if (button) button->setVisible(shown);
}

} // namespace qh
