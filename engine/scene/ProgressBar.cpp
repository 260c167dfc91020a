#include "engine/scene/ProgressBar.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace qh {

ProgressBar* ProgressBar::create(Sprite* sprite) {
    ProgressBar* p = makeAutoreleased<ProgressBar>();
    p->setAnchorPoint({0.5f, 0.5f});
    p->setSprite(sprite);
    return p;
}

ProgressBar::~ProgressBar() {
    if (sprite_) sprite_->release();
}

void ProgressBar::setSprite(Sprite* sprite) {
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressBar::setPercentage(float percent) { percentage_ = std::clamp(percent, 0.0f, 100.0f); }

void ProgressBar::draw(Renderer& renderer, const AffineTransform& t, float opacity) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    float p = percentage_ / 100.0f;
    // The shown part in fractions of the sprite: along a changing axis it grows
    // from the midpoint; along a fixed axis it is whole.
    auto span = [p](float mid, float rate) {
        float extent = rate > 0 ? p : 1.0f;
        float lo = mid - mid * extent;
        return std::pair<float, float>(std::clamp(lo, 0.0f, 1.0f), std::clamp(lo + extent, 0.0f, 1.0f));
    };
    auto [x0, x1] = span(midpoint_.x, changeRate_.x);
    auto [y0, y1] = span(midpoint_.y, changeRate_.y);
    Size s = getContentSize();
    Rect tr = sprite_->getTextureRect();
    Rect local(x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height);
    // The shown part of the texture: texture rows run downwards, so y flips.
    Rect texels(tr.origin.x + x0 * tr.size.width, tr.origin.y + (1 - y1) * tr.size.height, (x1 - x0) * tr.size.width,
                (y1 - y0) * tr.size.height);
    Quad q = Quad::fromRects(t, local, texels, tinted(sprite_->getColor(), opacity * sprite_->getOpacity() / 255.0f));
    renderer.drawQuad(sprite_->getTexture(), q);
}

} // namespace qh
