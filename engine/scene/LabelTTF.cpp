/*
 * Keeps a label's size current and its glyph texture lazy, with glyphsDue_ linking the two. Each
 * change of text or font goes through measure(), which drops the texture and raises the flag if
 * there is something to show; draw() then renders once and reuses the texture until the next
 * change.
 */
#include "engine/scene/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/assets/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace qh {

LabelTTF::LabelTTF() { setAnchorPoint({0.5f, 0.5f}); }

LabelTTF::~LabelTTF() {
    if (texture_) texture_->release();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontFile, float fontSize) {
    LabelTTF* l = makeAutoreleased<LabelTTF>();
    l->text_ = text;
    l->fontFile_ = fontFile;
    l->fontSize_ = fontSize;
    l->measure();
    return l;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    measure();
}

void LabelTTF::setFontSize(float size) {
    fontSize_ = size;
    measure();
}

void LabelTTF::setFontName(const std::string& fontFile) {
    fontFile_ = fontFile;
    measure();
}

void LabelTTF::measure() {
    if (texture_) texture_->release();
    texture_ = nullptr;
    glyphsDue_ = false;
    // The cache is asked for whole sizes, so 12.5 becomes 13; renderGlyphs must round the same way
    // to match the measured size.
    TTF_Font* font = FontCache::shared().getFont(fontFile_, static_cast<int>(std::lround(fontSize_)));
    if (!font || text_.empty()) {
        // Empty text keeps the font's line height, with zero width.
        setContentSize({0, font ? static_cast<float>(TTF_FontHeight(font)) : 0.0f});
        return;
    }
    // The rendered glyphs have exactly the size this measure gives.
    int w = 0, h = 0;
    glyphsDue_ = TTF_SizeUTF8(font, text_.c_str(), &w, &h) == 0 && w > 0 && h > 0;
    setContentSize(glyphsDue_ ? Size(static_cast<float>(w), static_cast<float>(h)) : Size());
}

void LabelTTF::renderGlyphs() {
    // Cleared before rendering, so a failure is not retried on each draw but waits for the next
    // measure().
    glyphsDue_ = false;
    TTF_Font* font = FontCache::shared().getFont(fontFile_, static_cast<int>(std::lround(fontSize_)));
    SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    texture_ = s ? Texture::createWithSurface(s, "label:" + text_) : nullptr;
    // The new texture is autoreleased; this retain keeps it past the pool's drain and is paired
    // with the release in measure() or the destructor.
    if (texture_) texture_->retain();
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& t, float opacity) {
    if (glyphsDue_) renderGlyphs();
    if (!texture_) return;
    Rect whole(Vec2(), texture_->size());
    Quad q = Quad::fromRects(t, whole, whole, tinted(getColor(), opacity));
    renderer.drawQuad(texture_, q);
}

} // namespace qh
