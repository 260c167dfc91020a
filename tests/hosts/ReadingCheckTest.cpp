/*
 * Checks the detector of hard-to-read texts by building small scenes with labels and comparing its
 * findings with the expected kinds. Each case starts a fresh host and scene, adds its nodes and
 * then runs the check with the host's renderer. Later tests cover the wording of a finding and the
 * allowances, which are parsed from JSON and mark a finding as accepted with a reason.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/EngineState.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "hosts/common/ReadingCheck.h"
#include "hosts/headless/HeadlessHost.h"

namespace qh {
namespace {

using Kind = ReadingFinding::Kind;

// Holds the host that start() creates and check() draws with. A test calls start() first, since
// check() dereferences host_.
class ReadingCheckTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngineState(); }
    void TearDown() override {
        // The host goes before the engine state it was running on is reset; start() keeps the same
        // order.
        host_.reset();
        resetEngineState();
    }
    /// A running scene on a grey-blue ground, as a screen's background would be.
    Scene* start() {
        // Tests call this once per case, so it clears the previous case's host and engine state
        // itself.
        host_.reset();
        resetEngineState();
        host_ = std::make_unique<HeadlessHost>();
        Scene* scene = Scene::create();
        // The order of -1 puts the ground beneath labels added later with the default order.
        scene->addChild(LayerColor::create({40, 60, 90, 255}), -1);
        Director::getInstance().runWithScene(scene);
        host_->step(1);
        return scene;
    }
    // Adds the label to the scene and returns it, so a case can still change its opacity or name.
    static LabelTTF* word(Scene* scene, const char* text, Vec2 at, Color3B colour = {255, 255, 255}) {
        LabelTTF* label = LabelTTF::create(text, "", 24);
        label->setPosition(at);
        label->setColor(colour);
        scene->addChild(label);
        return label;
    }
    std::vector<ReadingFinding> check(Scene* scene, const std::vector<ReadingAllowance>& allowed = {}) {
        return ReadingCheck::check(scene, host_->renderer(), allowed);
    }
    std::unique_ptr<HeadlessHost> host_;
};

TEST_F(ReadingCheckTest, FindsTextsOffTheScreenOverEachOtherOrLostInTheirGround) {
    struct Case {
        const char* name;
        std::function<void(Scene*)> build;
        std::vector<Kind> found;
    } cases[] = {
        {"two words apart",
         [](Scene* s) {
             // The centres are 200 points apart, far more than the words' width at size 24.
             word(s, "Reach", {300, 240}), word(s, "points", {500, 240});
         },
         {}},
        {"two words close together",
         [](Scene* s) {
             word(s, "Reach", {300, 240}), word(s, "1234", {372, 240});
         },
         {}},
        {"a word over another",
         [](Scene* s) {
             // The centres are only 20 points apart across and 4 up, so the words cover each
             // other.
             word(s, "Reach", {300, 240}), word(s, "1234", {320, 244});
         },
         {Kind::Overlap}},
        {"a word half off the right edge",
         [](Scene* s) {
             // The label is centred 5 points from the right edge of an 800-point screen, so about
             // half of it is cut off.
             word(s, "points", {795, 240});
         },
         {Kind::OffScreen}},
        {"dark words on the dark ground",
         [](Scene* s) {
             // The text colour is close to the ground's 40, 60, 90.
             word(s, "Reach", {300, 240}, {30, 40, 60});
         },
         {Kind::Contrast}},
        {"overlapping words under a dialog's dimming, a word above it",
         [](Scene* s) {
             word(s, "Reach", {300, 240}), word(s, "1234", {320, 244});
             // Nodes of equal order draw in the order they were added, so this layer covers the
             // two overlapping words and lies under the third. What it dims is not reported.
             s->addChild(LayerColor::create({0, 0, 0, 200}));
             word(s, "Paused", {400, 100});
         },
         {}},
        {"a word scrolled wholly off the screen",
         [](Scene* s) {
             // A text cut by the edge is a finding, but one that is entirely outside is taken as
             // scrolled away.
             word(s, "points", {900, 240});
         },
         {}},
        {"a word under an opaque panel",
         [](Scene* s) {
             word(s, "Reach", {300, 240});
             LayerColor* panel = LayerColor::create({200, 180, 140, 255}, 200, 100);
             // The panel covers x 200 to 400 and y 190 to 290, so the word at 300, 240 is hidden
             // in its middle.
             panel->setPosition(200, 190);
             s->addChild(panel);
         },
         {}},
        {"an empty label",
         [](Scene* s) {
             word(s, "", {300, 240}), word(s, "1234", {300, 240});
         },
         {}},
        // A text in its fade is read at the opacity it fades to and from, not at the moment it is caught in.
        {"white words caught fading",
         [](Scene* s) {
             word(s, "Reach", {300, 240})->setOpacity(60);
         },
         {}},
        {"dark words caught fading",
         [](Scene* s) {
             word(s, "Reach", {300, 240}, {30, 40, 60})->setOpacity(60);
         },
         {Kind::Contrast}},
        {"words faded out over another",
         [](Scene* s) {
             // At opacity 0 the second word is not visible, so there is no overlap to report.
             word(s, "Reach", {300, 240}), word(s, "1234", {320, 244})->setOpacity(0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = start();
        c.build(scene);
        std::vector<Kind> kinds;
        for (const ReadingFinding& f : check(scene)) {
            kinds.push_back(f.kind);
            EXPECT_FALSE(f.allowed()) << f.describe();
        }
        // Compares number and order as well as kind, so an extra finding fails the case too.
        EXPECT_EQ(kinds, c.found);
    }
}

// The first search folder stands for the language on screen. Digits and a single Latin letter, as
// in "x 5", do not count as the other language.
TEST_F(ReadingCheckTest, FindsWordsOfTheOtherLanguageInTrueTypeTexts) {
    struct Case {
        const char* folder;
        const char* text;
        bool found;
    } cases[] = {
        {"CH", "Music", true}, {"CH", "音乐", false},  {"CH", "1-15", false},   {"CH", "x 5", false},
        {"EN", "音乐", true},  {"EN", "Music", false}, {"EN", "0/1580", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.text);
        Scene* scene = start();
        // Set after start(), because that resets the engine state.
        FileUtils::shared().setSearchPaths({c.folder, "common"});
        word(scene, c.text, {400, 240});
        std::vector<ReadingFinding> found = check(scene);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u);
        if (!found.empty()) { EXPECT_EQ(found[0].kind, Kind::Language) << found[0].describe(); }
    }
}

TEST_F(ReadingCheckTest, NamesTheNodesAndValueOfAFindingAndKeepsTheReasonALayoutAllowsItFor) {
    Scene* scene = start();
    word(scene, "Reach", {300, 240})->setName("reach");
    word(scene, "1234", {320, 244});
    std::vector<ReadingFinding> found = check(scene);
    ASSERT_EQ(found.size(), 1u);
    // A node is described by class, name, tag and text; -1 is the tag of a node that was given
    // none.
    EXPECT_NE(found[0].first.find("LabelTTF reach#-1 'Reach' ["), std::string::npos) << found[0].first;
    EXPECT_NE(found[0].second.find("'1234'"), std::string::npos) << found[0].second;
    EXPECT_GT(found[0].value, 100) << "points² shared";

    std::vector<ReadingAllowance> allowed;
    ASSERT_TRUE(ReadingCheck::parseAllowances(
        R"({"class": "x", "reading": [{"kind": "overlap", "nodes": ["1234", "reach"], "reason": "the stamp"}]})", "t",
        allowed));
    found = check(scene, allowed);
    // An allowed finding is still returned; it only carries its reason.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].allowedBecause, "the stamp");
    EXPECT_NE(found[0].describe().find("(allowed: the stamp)"), std::string::npos);
}

// An overlap needs two nodes and a contrast one, and a reason is required. The other texts have an
// unknown kind, an object in place of the list, and JSON that breaks off.
TEST_F(ReadingCheckTest, AnAllowanceWithoutItsReasonOrWithTheWrongNodesIsRefused) {
    const char* bad[] = {
        R"({"reading": [{"kind": "overlap", "nodes": ["a", "b"]}]})",
        R"({"reading": [{"kind": "overlap", "nodes": ["a"], "reason": "r"}]})",
        R"({"reading": [{"kind": "contrast", "nodes": ["a", "b"], "reason": "r"}]})",
        R"({"reading": [{"kind": "blur", "nodes": ["a"], "reason": "r"}]})",
        R"({"reading": {"kind": "contrast"}})",
        R"({"reading": [)",
    };
    for (const char* text : bad) {
        std::vector<ReadingAllowance> out;
        EXPECT_FALSE(ReadingCheck::parseAllowances(text, "t", out)) << text;
        // A refused text must leave no partly read allowances behind.
        EXPECT_TRUE(out.empty()) << text;
    }
}

} // namespace
} // namespace qh
