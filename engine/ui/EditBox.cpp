/*
 * Shows a text or its placeholder over a stretched background and edits the text while the box has
 * the keyboard focus. A tap leads to beginEditing, which first ends editing in the box that had
 * the focus and then adds a text listener; typed text arrives in takeText, and endEditing undoes
 * both focus and listener. Text set from code and typed text pass the same control character and
 * length rules, and refreshLabels brings the two labels in line after a change.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Utf8.h"

namespace qh {

namespace {

// Typed text has one keyboard: the box that has it, if any.
WeakRef<EditBox>& focusedBox() {
    // A weak reference, so the shared record of the focus does not keep a box alive.
    static WeakRef<EditBox> box;
    return box;
}

// Covers the codes below 0x20, 0x7F and the range 0x80 to 0x9F. Line breaks and tabs are among
// them, which keeps the text on one line.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Well-formed UTF-8 without control characters.
std::string printable(const std::string& text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        char32_t c;
        // Copies the original bytes from start to pos instead of encoding c again. The loop relies
        // on Utf8::next moving pos forward even when it rejects the input.
        if (Utf8::next(text, pos, c) && !isControl(c)) out.append(text, start, pos - start);
    }
    return out;
}

} // namespace

EditBox* EditBox::create(Size size, const std::string& backgroundFile) {
    EditBox* box = makeAutoreleased<EditBox>();
    // The texture comes before the size because setContentSize works out the stretch from the
    // picture's dimensions.
    box->background_->setTexture(backgroundFile);
    box->setContentSize(size);
    return box;
}

EditBox::EditBox() {
    setAnchorPoint({0.5f, 0.5f});
    background_ = Sprite::create();
    addChild(background_);
    textLabel_ = LabelTTF::create("", "", fontSize_);
    textLabel_->setAnchorPoint({0, 0.5f});
    addChild(textLabel_);
    placeholderLabel_ = LabelTTF::create("", "", fontSize_);
    placeholderLabel_->setAnchorPoint({0, 0.5f});
    placeholderLabel_->setColor(kPlaceholderColor);
    addChild(placeholderLabel_);
}

EditBox::~EditBox() = default;

void EditBox::setContentSize(Size size) {
    Node::setContentSize(size);
    Size picture = background_->getContentSize();
    background_->setPosition(size.width / 2, size.height / 2);
    // A picture 200 wide in a box 300 wide is scaled by 1.5. A picture without width, as before a
    // texture is set, keeps scale 1 and avoids a division by zero.
    background_->setScaleX(picture.width > 0 ? size.width / picture.width : 1.0f);
    background_->setScaleY(picture.height > 0 ? size.height / picture.height : 1.0f);
    textLabel_->setPosition(kTextInset, size.height / 2);
    placeholderLabel_->setPosition(kTextInset, size.height / 2);
}

void EditBox::setText(const std::string& text) {
    text_ = printable(text);
    if (maxLength_ > 0) text_ = Utf8::prefix(text_, static_cast<size_t>(maxLength_));
    refreshLabels();
}

void EditBox::setPlaceholder(const std::string& text) {
    placeholder_ = printable(text);
    refreshLabels();
}

void EditBox::setFontSize(float size) {
    fontSize_ = size;
    textLabel_->setFontSize(size);
    placeholderLabel_->setFontSize(size);
}

void EditBox::setFont(const std::string& fontFile) {
    textLabel_->setFontName(fontFile);
    placeholderLabel_->setFontName(fontFile);
}

void EditBox::setFontColor(Color3B color) { textLabel_->setColor(color); }

void EditBox::setPlaceholderFontColor(Color3B color) { placeholderLabel_->setColor(color); }

void EditBox::setMaxLength(int characters) {
    maxLength_ = characters;
    // Sends the present text through setText again so a lower limit cuts it now; raising the limit
    // later does not bring the cut characters back.
    setText(text_);
}

void EditBox::refreshLabels() {
    textLabel_->setString(text_);
    placeholderLabel_->setString(placeholder_);
    textLabel_->setVisible(!text_.empty());
    placeholderLabel_->setVisible(text_.empty());
}

bool EditBox::inside(const Touch& touch) const {
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(touch.getLocation()));
}

void EditBox::onEnter() {
    Node::onEnter();
    OneByOneTouchListener l;
    l.onTouchBegan = [this](Touch& t) {
        if (!isVisibleInTree()) return false;
        if (inside(t)) return true;
        if (editing_) endEditing(true);
        return false; // a touch outside still reaches whatever it is on
    };
    l.onTouchEnded = [this](Touch& t) {
        if (!editing_ && inside(t)) beginEditing();
    };
    l.swallowTouches = true;
    touchListener_ = Director::getInstance().eventDispatcher().addListener(std::move(l), this);
}

void EditBox::onExit() {
    // Comes before the base class exit and passes false, so the text listener and the focus are
    // given up without a callback.
    endEditing(false);
    if (touchListener_) Director::getInstance().eventDispatcher().removeListener(touchListener_);
    touchListener_ = 0;
    Node::onExit();
}

void EditBox::beginEditing() {
    if (editing_) return;
    // Ending the other box's editing runs its done callback, which may remove or release this box;
    // the reference keeps it valid for the isRunning test that follows.
    RefPtr<EditBox> keep(this);
    EditBox* other = focusedBox().get();
    if (other && other != this) other->endEditing(true);
    if (!isRunning()) return; // the other box's callback took this one away
    editing_ = true;
    focusedBox() = this;
    TextListener l;
    l.onTextInput = [this](const std::string& typed) { return takeText(typed); };
    textListener_ = Director::getInstance().eventDispatcher().addListener(std::move(l), this);
}

void EditBox::endEditing(bool notify) {
    // Makes a second call harmless. The flag, focus and listener are all cleared before the
    // callback, so if that removes the box from the scene, the call from onExit returns here and
    // the callback is not repeated.
    if (!editing_) return;
    editing_ = false;
    if (focusedBox().get() == this) focusedBox() = nullptr;
    if (textListener_) Director::getInstance().eventDispatcher().removeListener(textListener_);
    textListener_ = 0;
    if (notify && done_) {
        RefPtr<EditBox> keep(this);
        auto callback = done_; // the callback may replace itself
        callback(this);
    }
}

// Applies typed characters one by one, with backspace as an edit in the stream. With a limit of 3
// and the text "ab", typing c, d, backspace, e gives "abc", drops d, goes back to "ab" and ends as
// "abe".
bool EditBox::takeText(const std::string& typed) {
    if (!editing_) return false;
    // Counts characters, not bytes, to match the limit; it is then kept in step with each edit
    // instead of being counted again.
    size_t count = Utf8::length(text_);
    bool returned = false;
    size_t pos = 0;
    // Stops at the first line break, so whatever follows it in the same input is dropped.
    while (pos < typed.size() && !returned) {
        size_t start = pos;
        char32_t c;
        if (!Utf8::next(typed, pos, c)) continue;
        if (c == '\n') {
            returned = true;
        } else if (c == '\b') {
            if (count > 0) {
                Utf8::popBack(text_);
                --count;
            }
        } else if (!isControl(c) && (maxLength_ <= 0 || count < static_cast<size_t>(maxLength_))) {
            text_.append(typed, start, pos - start);
            ++count;
        }
    }
    // The labels are brought up to date before endEditing, so the done callback finds them
    // matching the text.
    refreshLabels();
    if (returned) endEditing(true);
    return true;
}

} // namespace qh
