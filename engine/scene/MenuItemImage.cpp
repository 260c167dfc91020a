/*
 * Shows one of up to three child pictures according to the enabled and pressed flags kept by
 * MenuItem. Every change of flag or picture ends in updateImages, which picks the child to show
 * and hides the others.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace qh {

namespace {
constexpr int kNormalTag = 0x7000, kSelectedTag = 0x7001, kDisabledTag = 0x7002;
Node* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* item = makeAutoreleased<MenuItemImage>();
    item->setNormalImage(spriteOrNull(normal));
    item->setSelectedImage(spriteOrNull(selected));
    item->setDisabledImage(spriteOrNull(disabled));
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::replaceImage(Node*& slot, Node* image, int tag) {
    // Without this, setting the same picture again would remove it and stop its actions.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image, 0, tag);
    }
    // The normal picture alone sets the size, so the touch area does not change when the item is
    // pressed or disabled.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImages();
}

void MenuItemImage::setNormalImage(Node* image) { replaceImage(normal_, image, kNormalTag); }
void MenuItemImage::setSelectedImage(Node* image) { replaceImage(selected_, image, kSelectedTag); }
void MenuItemImage::setDisabledImage(Node* image) { replaceImage(disabled_, image, kDisabledTag); }
void MenuItemImage::setNormalSpriteFile(const std::string& file) { setNormalImage(spriteOrNull(file)); }
void MenuItemImage::setSelectedSpriteFile(const std::string& file) { setSelectedImage(spriteOrNull(file)); }
void MenuItemImage::setDisabledSpriteFile(const std::string& file) { setDisabledImage(spriteOrNull(file)); }

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

// selected_ here is a picture; the pressed flag is read through isSelected(). A disabled item
// without a disabled picture shows the normal one, even while pressed. With no normal picture to
// fall back on, everything is hidden.
void MenuItemImage::updateImages() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_) shown = disabled_;
    else if (isEnabled() && isSelected() && selected_) shown = selected_;
    for (Node* n : {normal_, selected_, disabled_}) {
        if (n) n->setVisible(n == shown);
    }
}

} // namespace qh
