// A text label in a TrueType font (SDL2_ttf); the node colour tints the white
// glyphs. Its size is measured at once whenever its text, font or size changes;
// the glyphs are rendered only when it is next drawn, so that a screen built and
// never drawn (a headless run) renders no text.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace qh {

class Texture;

class LabelTTF : public Node {
public:
    /// An empty font name uses the fallback font; size in points.
    static LabelTTF* create(const std::string& text, const std::string& fontFile, float fontSize);
    ~LabelTTF() override;
    const char* className() const override { return "LabelTTF"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& fontFile);
    void draw(Renderer& renderer, const AffineTransform& transform, float opacity) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    LabelTTF();

private:
    /// Sizes the label for its text and drops glyphs rendered for an older one.
    void measure();
    void renderGlyphs();
    Texture* texture_ = nullptr;
    bool glyphsDue_ = false;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
};

} // namespace qh
