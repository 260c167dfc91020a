/*
 * Draws the layer's content rectangle as a single quad carried through the node's transform. Alpha
 * is kept as node opacity, so it fades together with the ancestors.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

namespace qh {

LayerColor* LayerColor::create(Color4B color) {
    LayerColor* l = makeAutoreleased<LayerColor>();
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    return l;
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    LayerColor* l = create(color);
    l->setContentSize({width, height});
    return l;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& t, float opacity) {
    Size s = getContentSize();
    // The corners go row by row, y = 0 first, not around the outline.
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}), t.apply({s.width, s.height})};
    renderer.fillQuad(corners, tinted(getColor(), opacity));
}

} // namespace qh
