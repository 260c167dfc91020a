// A layer filled with one colour.
#pragma once

#include "engine/scene/Layer.h"

namespace qh {

class LayerColor : public Layer {
public:
    /// A layer of the design size (or the given size) filled with the colour; alpha becomes the opacity.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    const char* className() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const AffineTransform& transform, float opacity) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    LayerColor() = default;
};

} // namespace qh
