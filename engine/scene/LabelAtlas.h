// A label drawn from a strip picture of equal cells: the character c shows the
// cell (c - first character), counted left to right, then row by row.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace qh {

class Texture;

class LabelAtlas : public Node {
public:
    /// cellWidth × cellHeight in pixels of the strip; anchor (0, 0).
    static LabelAtlas* create(const std::string& text, const std::string& stripFile, int cellWidth, int cellHeight,
                              char firstChar);
    ~LabelAtlas() override;
    const char* className() const override { return "LabelAtlas"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getStripFile() const { return stripFile_; }
    void draw(Renderer& renderer, const AffineTransform& transform, float opacity) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    LabelAtlas();

private:
    Texture* strip_ = nullptr;
    std::string stripFile_;
    std::string text_;
    int cellWidth_ = 1;
    int cellHeight_ = 1;
    char firstChar_ = '0';
};

} // namespace qh
