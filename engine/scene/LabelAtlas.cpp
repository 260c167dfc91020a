/*
 * Draws a string as one quad per byte, each cut from a strip picture of equal cells. The strip
 * comes from the shared texture cache and is retained for the label's life. Cells are worked out
 * at draw time, so changing the text only stores it and resizes the node.
 */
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
        // Drawing divides by the cell size, so it must stay above zero.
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
    // Counts bytes, so a multi-byte UTF-8 character takes several cells of width, as do bytes the
    // strip lacks.
    setContentSize({static_cast<float>(text.size() * cellWidth_), static_cast<float>(cellHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& t, float opacity) {
    if (!strip_) return;
    // A partial column is ignored; the minimum of 1 keeps the divisions below valid for a strip
    // narrower than a cell.
    int columns = std::max(1, strip_->pixelWidth() / cellWidth_);
    int rows = std::max(1, strip_->pixelHeight() / cellHeight_);
    Color4B color = tinted(getColor(), opacity);
    float w = static_cast<float>(cellWidth_), h = static_cast<float>(cellHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // Unsigned, so bytes above 127 do not turn negative. With first character '0' and 10
        // columns, 'A' gives 65 - 48 = 17: column 7, row 1.
        int cell = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(firstChar_);
        if (cell < 0 || cell >= columns * rows) continue; // not in the strip: a blank cell
        Rect texels((cell % columns) * w, (cell / columns) * h, w, h);
        Quad q = Quad::fromRects(t, Rect(i * w, 0, w, h), texels, color);
        renderer.drawQuad(strip_, q);
    }
}

} // namespace qh
