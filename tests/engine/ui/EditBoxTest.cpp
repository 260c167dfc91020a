/*
 * Drives an EditBox the way a player does, with taps and typed text, and checks its text, its
 * focus and how often the done callback runs. A tap inside the box gives it focus, and only then
 * does typed text reach it. Return, a touch outside or focusing another box ends editing and calls
 * done once; leaving the scene ends it without that call. The fixture counts the calls and keeps
 * the last text, and each test starts with a fresh box in the scene.
 */
#include "engine/ui/EditBox.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/LabelTTF.h"
#include "UiTest.h"

namespace qh {
namespace {

constexpr Vec2 kCentre{400, 240}; // a box of 200 × 40: x 300..500, y 220..260
// Same x as the box, but 120 below its lower edge at 220.
constexpr Vec2 kOutside{400, 100};

class EditBoxTest : public UiTest {
protected:
    // The base has to run first, since the box is added to the scene it provides.
    void SetUp() override {
        UiTest::SetUp();
        box = EditBox::create({200, 40}, "ui/no_such_field.png");
        box->setPosition(kCentre);
        box->setDoneCallback([this](EditBox* b) {
            ++done;
            doneText = b->getText();
        });
        scene->addChild(box);
    }

    // The text label and the placeholder label, in the order they were added.
    std::vector<LabelTTF*> labels() const {
        std::vector<LabelTTF*> found;
        for (Node* child : box->getChildren()) {
            // Children of other kinds give null and are passed over, so the positions in the
            // result count labels only.
            if (auto* l = dynamic_cast<LabelTTF*>(child)) found.push_back(l);
        }
        return found;
    }

    EditBox* box = nullptr;
    int done = 0;
    std::string doneText;
};

TEST_F(EditBoxTest, TapFocusesAndTypedTextIsAppended) {
    type("ignored"); // not focused yet
    EXPECT_EQ(box->getText(), "");
    tap(kCentre);
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(input().hasTextListener());
    // The text is split over two calls, and the second is added to the first. Typing alone never
    // calls done.
    type("Hé");
    type("llo 世界");
    EXPECT_EQ(box->getText(), "Héllo 世界");
    EXPECT_EQ(done, 0);
}

// The limit counts characters, not bytes: "añ€" takes 6 bytes in UTF-8 but is 3 characters, so the
// emoji after it is cut. A limit of 0 means none.
TEST_F(EditBoxTest, MaxLengthCountsCharactersAndCutsWhole) {
    struct Case {
        int max;
        std::string typed;
        std::string kept;
    } cases[] = {
        {3, "abcdef", "abc"}, {3, "añ€😀x", "añ€"}, {2, "😀😀😀", "😀😀"}, {1, "€a", "€"}, {0, "añ€😀x", "añ€😀x"}, // no limit
    };
    tap(kCentre);
    for (const Case& c : cases) {
        box->setText("");
        box->setMaxLength(c.max);
        type(c.typed);
        EXPECT_EQ(box->getText(), c.kept) << "max " << c.max << " typed " << c.typed;
    }
    box->setMaxLength(0);
    box->setText("€€€€");
    // Lowering the limit shortens the text already there at once; setText() below is cut in the
    // same way.
    box->setMaxLength(2);
    EXPECT_EQ(box->getText(), "€€");
    box->setText("ab€d");
    EXPECT_EQ(box->getText(), "ab");
    // Room freed by a backspace is usable again.
    type("\bñz");
    EXPECT_EQ(box->getText(), "añ");
}

// One backspace takes off all the bytes of the last character, 4 for the emoji and then 3 for the
// euro sign, so no broken UTF-8 is left.
TEST_F(EditBoxTest, BackspaceRemovesOneWholeCharacter) {
    tap(kCentre);
    type("a€😀");
    type("\b");
    EXPECT_EQ(box->getText(), "a€");
    type("\b");
    EXPECT_EQ(box->getText(), "a");
    // The first backspace empties the box and the next two do nothing. The one after "xy" removes
    // the y, which gives "xz".
    type("\b\b\bxy\bz");
    EXPECT_EQ(box->getText(), "xz");
}

TEST_F(EditBoxTest, ReturnEndsEditingAndCallsDoneOnce) {
    tap(kCentre);
    // Editing stops at the line break, so "after" is lost although it came in the same call.
    type("name\nafter");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(doneText, "name");
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(input().hasTextListener());
    type("more\n");
    tap(kOutside);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(box->getText(), "name");
    // Focused again, it goes on from the text it has.
    tap(kCentre);
    type("s\n");
    EXPECT_EQ(done, 2);
    EXPECT_EQ(doneText, "names");
}

TEST_F(EditBoxTest, TouchOutsideEndsEditingOnceAndStillReachesWhatIsThere) {
    int below = 0;
    countTouchesBelow(below);
    tap(kCentre);
    // The box keeps a tap inside it from what lies below, while the outside tap that ends editing
    // is passed on and raises the count to 1.
    EXPECT_EQ(below, 0);
    tap(kCentre); // a tap inside while focused changes nothing
    EXPECT_TRUE(box->isEditing());
    type("x");
    tap(kOutside);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(doneText, "x");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(below, 1);
    tap(kOutside);
    EXPECT_EQ(done, 1);
}

TEST_F(EditBoxTest, FocusingAnotherBoxEndsTheFirst) {
    EditBox* second = EditBox::create({200, 40}, "ui/no_such_field.png");
    second->setPosition(400, 400);
    scene->addChild(second);
    tap(kCentre);
    // For the first box this is a touch outside, which ends it; the same touch focuses the second.
    tap({400, 400});
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(second->isEditing());
    type("b");
    EXPECT_EQ(second->getText(), "b");
    EXPECT_EQ(box->getText(), "");
}

TEST_F(EditBoxTest, InvalidUtf8AndControlCharactersAreNeverStored) {
    // Broken sequences are dropped and the sound characters around them kept. The string with \x85
    // is split before its "d" because a hex escape would take that letter in as another digit.
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"stray continuation", "a\x80z", "az"},
        {"cut short", "a\xE2\x82", "a"},
        {"lead then ascii", "\xC3z", "z"},
        {"overlong slash", "\xC0\xAF!", "!"},
        {"overlong three", "\xE0\x80\xAF", ""},
        {"surrogate", "\xED\xA0\x80q", "q"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", ""},
        {"bad lead", "\xFF\xFEok", "ok"},
        {"controls",
         "\t\x01\x1b\x7f\r"
         "c",
         "c"},
        {"C1 control",
         "\xC2\x85"
         "d",
         "d"},
        {"valid neighbours", "é\xFF€", "é€"},
    };
    tap(kCentre);
    for (const Case& c : cases) {
        box->setText("");
        type(c.typed);
        EXPECT_EQ(box->getText(), c.kept) << c.what;
        // setText() has to filter just like typing does.
        box->setText(c.typed);
        EXPECT_EQ(box->getText(), c.kept) << c.what << " (setText)";
    }
    // The carriage return among the controls was dropped as well and did not end editing.
    EXPECT_EQ(done, 0);
}

TEST_F(EditBoxTest, PlaceholderShowsInGreyOnlyWhileEmpty) {
    box->setPlaceholder("Your name");
    box->setFontSize(24);
    auto found = labels();
    // Both labels exist from the start; the box switches their visibility, and setFontSize()
    // reaches both.
    ASSERT_EQ(found.size(), 2u);
    LabelTTF* text = found[0];
    LabelTTF* placeholder = found[1];
    EXPECT_EQ(placeholder->getString(), "Your name");
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(placeholder->getColor(), EditBox::kPlaceholderColor);
    EXPECT_EQ(placeholder->getFontSize(), 24);
    EXPECT_EQ(text->getFontSize(), 24);

    tap(kCentre);
    type("a");
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getString(), "a");
    type("\b");
    EXPECT_TRUE(placeholder->isVisible());
    box->setText("set");
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(text->getString(), "set");
}

TEST_F(EditBoxTest, LeavingTheSceneWhileEditingStopsTakingTextWithoutDone) {
    tap(kCentre);
    // Keeps the box alive once the scene lets go of it, so that the checks below can still ask it;
    // release() at the end balances this.
    box->retain();
    box->removeFromParent();
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(input().hasTextListener());
    type("x");
    EXPECT_EQ(done, 0);
    box->release();
}

} // namespace
} // namespace qh
