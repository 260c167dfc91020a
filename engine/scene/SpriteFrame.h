// A region of a texture that a sprite shows: its pixel rectangle (y down), whether
// it is stored turned 90° clockwise, and the trim offset within its original size.
#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace qh {

class Texture;

class SpriteFrame : public Ref {
public:
    /// The whole texture.
    static SpriteFrame* create(Texture* texture);
    /// rect: the frame as displayed (width × height), at its place in the texture.
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});
    SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    Texture* texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

} // namespace qh
