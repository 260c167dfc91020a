// A node that shows a picture or a sprite frame. Pictures come from the texture
// cache; a missing one shows as a labelled placeholder.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace qh {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    /// An empty sprite (nothing drawn until given a texture or frame).
    static Sprite* create();
    /// A sprite of a picture file looked up through the search paths.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A sprite of a frame from the sprite-frame cache; an unknown name logs and gives an empty sprite.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;
    const char* className() const override { return "Sprite"; }

    /// Shows the whole texture and takes its size.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_; }
    /// Shows part of the current texture (pixels, y down); sets the content size.
    void setTextureRect(Rect rect, bool rotated = false);
    Rect getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    /// Frame from the sprite-frame cache; an unknown name logs and keeps the current frame.
    void setSpriteFrame(const std::string& name);
    /// The frame last set, or null.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame_ == frame; }
    /// Name of the picture file or frame shown (for dumps).
    const std::string& getPictureName() const { return picture_; }

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float opacity) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Sprite();

    /// Fills the quad of the current frame in node space; false when there is nothing to draw.
    bool buildQuad(const AffineTransform& transform, float opacity, Quad& quad) const;

private:
    void setTextureKeepingFrame(Texture* texture);

    Texture* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_; // trim offset of the frame
    std::string picture_;
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace qh
