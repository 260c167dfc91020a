/*
 * Drives an on/off switch with touches and direct calls, then checks its value, the pictures it
 * shows, the thumb's x and the changes it reports. The fixture registers picture sizes before it
 * creates the switch, and a callback appends each reported value to a list, so tests can check
 * both count and order. Taps go in at the switch's centre, and running frames lets the thumb's
 * slide finish.
 */
#include "engine/ui/ControlSwitch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Sprite.h"
#include "UiTest.h"

namespace qh {
namespace {

constexpr Vec2 kCentre{400, 240}; // a switch of 80 × 30: x 360..440, y 225..255

class ControlSwitchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Missing pictures, given sizes so that the thumb's two ends differ.
        AssetCatalogue::shared().parse(R"({"pictures": {"sw/mask.png": [80, 30], "sw/on.png": [80, 30],
                                          "sw/off.png": [80, 30], "sw/thumb.png": [30, 30]}})",
                                       "test catalogue");
        sw = ControlSwitch::create("sw/mask.png", "sw/on.png", "sw/off.png", "sw/thumb.png");
        sw->setPosition(kCentre);
        sw->setValueChangedCallback([this](ControlSwitch*, bool on) { reports.push_back(on); });
        scene->addChild(sw);
    }

    // Pictures shown, by name, in drawing order.
    std::vector<std::string> visiblePictures() const {
        std::vector<std::string> names;
        collect(sw, names);
        return names;
    }
    static void collect(Node* node, std::vector<std::string>& names) {
        // Depth first, each sprite before its own children. A hidden node is skipped with
        // everything under it, so a visible sprite inside a hidden parent is not listed.
        for (Node* child : node->getChildren()) {
            if (!child->isVisible()) continue;
            if (auto* s = dynamic_cast<Sprite*>(child)) names.push_back(s->getPictureName());
            collect(child, names);
        }
    }

    ControlSwitch* sw = nullptr;
    std::vector<bool> reports;
};

TEST_F(ControlSwitchTest, StartsOffWithTheThumbAtTheLeft) {
    EXPECT_EQ(sw->getContentSize(), Size(80, 30));
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(visiblePictures(), (std::vector<std::string>{"sw/off.png", "sw/thumb.png"}));
    // The x is the thumb's centre: half its width of 30 from the left edge gives 15, and 80 - 15 =
    // 65 at the other end.
    EXPECT_FLOAT_EQ(sw->getThumb()->getPositionX(), 15);
}

TEST_F(ControlSwitchTest, TapTogglesAndReportsEachChangeOnce) {
    tap(kCentre);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(visiblePictures(), (std::vector<std::string>{"sw/on.png", "sw/thumb.png"}));
    frames(30); // the slide has ended
    EXPECT_FLOAT_EQ(sw->getThumb()->getPositionX(), 65);
    tap(kCentre);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    // Ending outside, or beginning outside, is no tap.
    touch(TouchPhase::Began, kCentre);
    // y 300 is above the switch's top edge at 255, while x 300 in the next tap is left of its edge
    // at 360.
    touch(TouchPhase::Ended, {400, 300});
    tap({300, 240});
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ControlSwitchTest, AnimatedChangeSlidesTheThumbAcross) {
    tap(kCentre);
    // Read right after the tap with no frames run here, so the slide must have begun but not
    // ended.
    float mid = sw->getThumb()->getPositionX();
    EXPECT_GT(mid, 15);
    EXPECT_LT(mid, 65);
    frames(2);
    EXPECT_GT(sw->getThumb()->getPositionX(), mid);
    frames(10);
    EXPECT_FLOAT_EQ(sw->getThumb()->getPositionX(), 65);
}

TEST_F(ControlSwitchTest, DisabledSwitchIgnoresTapsAndLetsThemThrough) {
    int below = 0;
    countTouchesBelow(below);
    tap(kCentre);
    EXPECT_EQ(below, 0);
    sw->setEnabled(false);
    tap(kCentre);
    // Still on from the first tap; the disabled one changed nothing and reached the counter below
    // instead.
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(below, 1);
    sw->setEnabled(true);
    tap(kCentre);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(ControlSwitchTest, SetOnFromCodeChangesTheValueWithoutReporting) {
    sw->setOn(true);
    EXPECT_TRUE(sw->isOn());
    // No frames are run first: without the second argument the thumb is at its end at once.
    EXPECT_FLOAT_EQ(sw->getThumb()->getPositionX(), 65);
    EXPECT_EQ(visiblePictures(), (std::vector<std::string>{"sw/on.png", "sw/thumb.png"}));
    sw->setOn(true, true);
    sw->setOn(false, true);
    frames(30);
    EXPECT_FLOAT_EQ(sw->getThumb()->getPositionX(), 15);
    EXPECT_TRUE(reports.empty());
    // A tap after a change from code toggles from the new value.
    tap(kCentre);
    EXPECT_EQ(reports, std::vector<bool>{true});
}

} // namespace
} // namespace qh
