/*
 * Turns a texture, a pixel rectangle and optional trim data into one textured quad per draw. The
 * factories build an empty sprite and hand their argument to the matching setter. The setters copy
 * what drawing needs into rect_, rotated_ and offset_, so buildQuad never reads the frame itself.
 * The sprite holds its own references to texture_ and frame_ and gives both up in its destructor.
 */
#include "engine/scene/Sprite.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/SpriteFrame.h"

namespace qh {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
}

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    s->setTexture(file);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = create();
    s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* s = create();
    s->setSpriteFrame(name);
    return s;
}

// Changes only the held texture; rectangle, offset and name are the caller's to update. Setting
// the current texture again leaves its reference count untouched.
void Sprite::setTextureKeepingFrame(Texture* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setTexture(Texture* texture) {
    // The texture is taken before the old frame is released, because that frame may hold the last
    // other reference to it.
    setTextureKeepingFrame(texture);
    if (frame_) frame_->release();
    frame_ = nullptr;
    offset_ = {};
    picture_ = texture ? texture->name() : std::string();
    Size s = texture ? texture->size() : Size();
    setTextureRect(Rect(0, 0, s.width, s.height));
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::shared().addImage(file)); }

void Sprite::setTextureRect(Rect rect, bool rotated) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Retaining before releasing keeps the frame alive when the same one is set again.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    setTextureKeepingFrame(frame->getTexture());
    picture_ = frame->getName();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    offset_ = frame->getOffset();
    // The untrimmed size becomes the content size, so anchor and layout stay put between frames
    // that are trimmed differently.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        Log::error("Sprite: no sprite frame \"%s\"", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

bool Sprite::buildQuad(const AffineTransform& t, float opacity, Quad& q) const {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return false;
    float w = rect_.size.width, h = rect_.size.height;
    Size content = getContentSize();
    // A trimmed frame sits at its offset from the centre of its original size.
    float x0 = (content.width - w) / 2 + offset_.x;
    // With content 100 × 80, a 60 × 40 rectangle and offset (5, -10), the quad starts at x = 20 +
    // 5 = 25 and y = 20 - 10 = 10.
    float y0 = (content.height - h) / 2 + offset_.y;
    q.corner[0] = t.apply({x0, y0});
    q.corner[1] = t.apply({x0 + w, y0});
    q.corner[2] = t.apply({x0, y0 + h});
    q.corner[3] = t.apply({x0 + w, y0 + h});
    float x = rect_.origin.x, y = rect_.origin.y;
    if (rotated_) {
        // Stored turned clockwise: the texture region is h wide and w high.
        q.texel[0] = {x, y};
        // A 60 × 40 frame stored at (10, 20) covers x 10 to 50 and y 20 to 80, so walking along
        // the quad's width moves down the texture.
        q.texel[1] = {x, y + w};
        q.texel[2] = {x + h, y};
        q.texel[3] = {x + h, y + w};
    } else {
        // Texture y runs down, so the corners at the lower node y take the larger texel y.
        q.texel[0] = {x, y + h};
        q.texel[1] = {x + w, y + h};
        q.texel[2] = {x, y};
        q.texel[3] = {x + w, y};
    }
    // Flipping exchanges texels and leaves the corners alone, so the quad stays where it is; both
    // flips together turn the picture by 180°.
    if (flipX_) {
        std::swap(q.texel[0], q.texel[1]);
        std::swap(q.texel[2], q.texel[3]);
    }
    if (flipY_) {
        std::swap(q.texel[0], q.texel[2]);
        std::swap(q.texel[1], q.texel[3]);
    }
    q.color = tinted(getColor(), opacity);
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, float opacity) {
    Quad q;
    if (buildQuad(transform, opacity, q)) renderer.drawQuad(texture_, q);
}

} // namespace qh
