#include "engine/scene/LabelAtlas.h"

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace qh {

LabelAtlas::LabelAtlas() { setAnchorPoint({0, 0}); }

LabelAtlas::~LabelAtlas() {
    if (strip_) strip_->release();
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& stripFile, int cellWidth, int cellHeight,
                               char firstChar) {
    LabelAtlas* l = makeAutoreleased<LabelAtlas>();
    if (cellWidth <= 0 || cellHeight <= 0) {
        Log::error("LabelAtlas: bad cell size %d x %d for \"%s\"", cellWidth, cellHeight, stripFile.c_str());
        cellWidth = cellHeight = 1;
    }
    l->cellWidth_ = cellWidth;
    l->cellHeight_ = cellHeight;
    l->firstChar_ = firstChar;
    l->stripFile_ = stripFile;
    l->strip_ = TextureCache::shared().addImage(stripFile);
    if (l->strip_) l->strip_->retain();
    l->setString(text);
    return l;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize({static_cast<float>(text.size() * cellWidth_), static_cast<float>(cellHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& t, float opacity) {
    if (!strip_) return;
    int columns = std::max(1, strip_->pixelWidth() / cellWidth_);
    int rows = std::max(1, strip_->pixelHeight() / cellHeight_);
    Color3B c = getColor();
    Quad q;
    q.color = {c.r, c.g, c.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)};
    float w = static_cast<float>(cellWidth_), h = static_cast<float>(cellHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        int cell = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(firstChar_);
        if (cell < 0 || cell >= columns * rows) continue; // not in the strip: a blank cell
        float u = static_cast<float>((cell % columns) * cellWidth_);
        float v = static_cast<float>((cell / columns) * cellHeight_);
        float x = i * w;
        q.corner[0] = t.apply({x, 0});
        q.corner[1] = t.apply({x + w, 0});
        q.corner[2] = t.apply({x, h});
        q.corner[3] = t.apply({x + w, h});
        q.texel[0] = {u, v + h};
        q.texel[1] = {u + w, v + h};
        q.texel[2] = {u, v};
        q.texel[3] = {u + w, v};
        renderer.drawQuad(strip_, q);
    }
}

} // namespace qh
