/*
 * Ties a pixel rectangle and its trim data to a texture, which the frame keeps retained for its
 * whole life.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/Texture.h"

namespace qh {

// An original size without a positive width means untrimmed: the rectangle's own size is used, as
// with create's default argument.
SpriteFrame::SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset),
      originalSize_(originalSize.width > 0 ? originalSize : rect.size) {
    if (texture_) texture_->retain();
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
    Size s = texture ? texture->size() : Size();
    return create(texture, Rect(0, 0, s.width, s.height));
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    return makeAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

} // namespace qh
