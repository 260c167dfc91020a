/*
 * Wraps engine calls on nodes and pictures so that a null node or a sprite that failed to load is
 * skipped, not dereferenced.
 */
#include "Classes/shop/ShopNodes.h"

#include "Classes/shell/AssetNames.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace qh {

LabelAtlas* ingotDigits(const std::string& text) {
    return LabelAtlas::create(text, asset::picture<"heros/h_yuanbaoshuzi.png">(), 18, 26, '0');
}

void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void tintNode(Node* node, Color3B color) {
    if (!node) return;
    node->setColor(color);
    if (auto* item = dynamic_cast<MenuItemImage*>(node)) {
        // A button may lack a picture for some state, so each of the three is checked before it is
        // tinted.
        for (Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()})
            if (image) image->setColor(color);
    }
}

Sprite* addSprite(Node* parent, const char* file, int z) {
    Sprite* sprite = Sprite::create(file);
    // With a null parent the sprite is still returned, attached to nothing.
    if (sprite && parent) parent->addChild(sprite, z);
    return sprite;
}

} // namespace qh
