// A single-line text field: a background picture stretched to the box, the text
// (or a grey placeholder while empty) on its left. A tap focuses it; while focused
// it takes typed text. Return, a touch that begins outside, or another box taking
// the focus ends editing and calls the done callback once.
//
// Depends on engine/scene (sprite, TrueType label) and engine/input (touches, typed text).
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace qh {

class LabelTTF;
class Sprite;

class EditBox : public Node {
public:
    /// Grey of the placeholder text.
    static constexpr Color3B kPlaceholderColor{150, 150, 150};
    /// Gap in points between the left edge and the text.
    static constexpr float kTextInset = 6.0f;

    /// A box of the size in points over a background picture file.
    static EditBox* create(Size size, const std::string& backgroundFile);
    ~EditBox() override;
    const char* className() const override { return "EditBox"; }

    /// Invalid UTF-8 and control characters are dropped; the rest is cut to the maximum length.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return placeholder_; }
    /// Points, for the text and the placeholder.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    /// A TrueType file for the text and the placeholder; empty is the fallback font.
    void setFont(const std::string& fontFile);
    /// Colours of the typed text (white by default) and of the placeholder (kPlaceholderColor).
    void setFontColor(Color3B color);
    void setPlaceholderFontColor(Color3B color);
    /// Most characters (not bytes) the text holds; 0 or less for no limit. Longer text is cut.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    /// Called once each time editing ends (return, a touch outside, another box focused).
    void setDoneCallback(std::function<void(EditBox*)> callback) { done_ = std::move(callback); }
    bool isEditing() const { return editing_; }

    /// Stretches the background and places the labels.
    void setContentSize(Size size) override;
    void onEnter() override;
    /// Leaving the scene ends editing without the done callback.
    void onExit() override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    EditBox();

private:
    void beginEditing();
    void endEditing(bool notify);
    bool takeText(const std::string& typed);
    void refreshLabels();
    bool inside(const Touch& touch) const;

    Sprite* background_ = nullptr;
    LabelTTF* textLabel_ = nullptr;
    LabelTTF* placeholderLabel_ = nullptr;
    std::string text_;
    std::string placeholder_;
    float fontSize_ = 20;
    int maxLength_ = 0;
    bool editing_ = false;
    std::function<void(EditBox*)> done_;
    EventDispatcher::ListenerId touchListener_ = 0;
    EventDispatcher::ListenerId textListener_ = 0;
};

} // namespace qh
