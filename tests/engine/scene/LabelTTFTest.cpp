#include <gtest/gtest.h>

#include <vector>

#include "support/EngineTest.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/LabelTTF.h"

namespace qh {
namespace {

// Keeps the textures of the last frame drawn.
class RecordingRenderer : public Renderer {
public:
    std::vector<Texture*> drawn;
    void beginFrame(Color4B) override { drawn.clear(); }
    void endFrame() override {}
    void drawQuad(Texture* texture, const Quad&) override { drawn.push_back(texture); }
    void fillQuad(const Vec2[4], Color4B) override {}
    void beginClipContent() override {}
    void beginClipStencil() override {}
    void endClip(float, bool) override {}
    Size designSize() const override { return {800, 480}; }
};

class LabelTTFTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::getInstance().setRenderer(&renderer);
    }
    RecordingRenderer renderer;
};

// The label is sized when its text is set, before any glyph is rendered: the glyphs drawn later
// have exactly that size, also after the text, the font size or the font changes.
TEST_F(LabelTTFTest, TheSizeSetWithTheTextIsTheSizeOfTheGlyphsDrawn) {
    LabelTTF* label = LabelTTF::create("", "", 20);
    scene->addChild(label);
    struct Case {
        const char* text;
        float size;
        const char* font;
    } cases[] = {
        {"Quarryhook", 20, ""},
        {"x", 9, ""},
        {"  spaced  out  ", 31, ""},
        {"12,345", 14, "fonts/missing.ttf"},
        {"\xe5\xbc\x80\xe5\xa7\x8b", 24, ""},
        {"Level 3: 90 s", 18, ""},
    };
    for (const Case& c : cases) {
        label->setFontName(c.font);
        label->setFontSize(c.size);
        label->setString(c.text);
        const Size measured = label->getContentSize();
        frames(1);
        ASSERT_EQ(renderer.drawn.size(), 1u) << c.text;
        EXPECT_EQ(renderer.drawn[0]->size(), measured) << c.text;
        EXPECT_GT(measured.width, 0) << c.text;
    }
    label->setString("");
    frames(1);
    EXPECT_TRUE(renderer.drawn.empty());
    EXPECT_EQ(label->getContentSize().width, 0);
}

} // namespace
} // namespace qh
