/*
 * Renders a string to a texture of white glyphs and draws it as one tinted quad. Creation and the
 * setters store their values and call render, which replaces the texture and the content size
 * together; draw only reads the result.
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
    l->render();
    return l;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontSize(float size) {
    fontSize_ = size;
    render();
}

void LabelTTF::setFontName(const std::string& fontFile) {
    fontFile_ = fontFile;
    render();
}

void LabelTTF::render() {
    if (texture_) texture_->release();
    texture_ = nullptr;
    // Rounds to a whole size, halves away from zero: 12.5 asks for 13.
    TTF_Font* font = FontCache::shared().getFont(fontFile_, static_cast<int>(std::lround(fontSize_)));
    if (!font || text_.empty()) {
        // Empty text keeps the font's line height at zero width, and there is no texture to draw.
        setContentSize({0, font ? static_cast<float>(TTF_FontHeight(font)) : 0.0f});
        return;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255});
    texture_ = s ? Texture::createWithSurface(s, "label:" + text_) : nullptr;
    // The texture arrives autoreleased and has already taken over the surface, so it is retained
    // here and the surface is not freed.
    if (texture_) texture_->retain();
    setContentSize(texture_ ? texture_->size() : Size());
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& t, float opacity) {
    if (!texture_) return;
    Rect whole(Vec2(), texture_->size());
    Quad q = Quad::fromRects(t, whole, whole, tinted(getColor(), opacity));
    renderer.drawQuad(texture_, q);
}

} // namespace qh
