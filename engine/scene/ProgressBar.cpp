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
    Quad q;
    q.corner[0] = t.apply({x0 * s.width, y0 * s.height});
    q.corner[1] = t.apply({x1 * s.width, y0 * s.height});
    q.corner[2] = t.apply({x0 * s.width, y1 * s.height});
    q.corner[3] = t.apply({x1 * s.width, y1 * s.height});
    // Texture rows run downwards.
    auto texel = [&](float fx, float fy) {
        return Vec2(tr.origin.x + fx * tr.size.width, tr.origin.y + (1 - fy) * tr.size.height);
    };
    q.texel[0] = texel(x0, y0);
    q.texel[1] = texel(x1, y0);
    q.texel[2] = texel(x0, y1);
    q.texel[3] = texel(x1, y1);
    Color3B c = sprite_->getColor();
    q.color = {c.r, c.g, c.b, static_cast<uint8_t>(opacity * sprite_->getOpacity() + 0.5f)};
    renderer.drawQuad(sprite_->getTexture(), q);
}

} // namespace qh
