/*
 * Checks the two views of a node tree, its hash and its JSON dump. The hash test changes one
 * property at a time and asks whether the hash moves. The dump test builds a scaled parent with
 * two sprites and reads the JSON back to compare positions, scale, rotation and the mark for
 * pictures from the language folder.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <functional>

#include "support/EngineTest.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "support/TestData.h"
#include "hosts/common/TreeDump.h"

namespace qh {
namespace {

using TreeDumpTest = EngineTest;

// Positions differ in the hash from a hundredth of a point: 100 to 100.01 changes it, 100 to
// 100.001 does not.
TEST_F(TreeDumpTest, HashFollowsWhatTheDumpShowsButNotFloatNoiseOrWhetherChildrenWereSorted) {
    struct Case {
        const char* change;
        std::function<void(Node* root, Node* a)> apply;
        bool changesHash;
    } cases[] = {
        {"position by a hundredth", [](Node*, Node* a) { a->setPositionX(100.01f); }, true},
        {"position by a thousandth", [](Node*, Node* a) { a->setPositionX(100.001f); }, false},
        {"size",
         [](Node*, Node* a) {
             a->setContentSize({10, 21});
         },
         true},
        {"visibility", [](Node*, Node* a) { a->setVisible(false); }, true},
        {"z order", [](Node*, Node* a) { a->setLocalZOrder(2); }, true},
        {"name", [](Node*, Node* a) { a->setName("b"); }, true},
        {"opacity", [](Node*, Node* a) { a->setOpacity(254); }, true},
        {"a child more", [](Node*, Node* a) { a->addChild(Node::create()); }, true},
        {"a sorted child list", [](Node* root, Node*) { root->sortChildren(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Node* root = Node::create();
        Node* later = Sprite::create("later.png");
        // The child list starts as later, a, while the drawing order is a, later. Sorting changes
        // only the list, so the hash must stay the same; raising a to order 2 really changes what
        // is drawn last.
        root->addChild(later, 1); // arrives first, draws last
        Node* a = Node::create();
        a->setName("a");
        a->setPosition(100, 50);
        a->setContentSize({10, 20});
        root->addChild(a, 0);
        uint64_t before = TreeDump::hash(root);
        c.apply(root, a);
        EXPECT_EQ(TreeDump::hash(root) != before, c.changesHash);
    }
}

TEST_F(TreeDumpTest, DumpTellsWhereEachNodeIsDrawnAndWhetherItsPictureIsWorded) {
    FileUtils::shared().setAssetRoot(testAssets());
    FileUtils::shared().setSearchPaths({"EN", "common"});
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Sprite* worded = Sprite::create("lang.txt"); // found in the language folder
    worded->setContentSize({10, 20});
    // With the anchor at the corner, the position is the lower left of the bounds, which keeps the
    // expected numbers simple.
    worded->setAnchorPoint({0, 0});
    worded->setPosition(5, 5);
    parent->addChild(worded);
    Sprite* plain = Sprite::create("shared.txt"); // found only in "common"
    plain->setRotation(90);
    parent->addChild(plain);
    scene->addChild(parent);

    Json::Value dump;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    const std::string text = TreeDump::toJson(parent);
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &dump, &errors)) << errors;
    const Json::Value& w = dump["children"][0];
    EXPECT_FLOAT_EQ(w["anchor"][0].asFloat(), 0);
    // x is 100 + 2 * 5 = 110 and y is 50 + 2 * 5 = 60; the size 10 by 20 doubles to 20 by 40.
    const float bounds[] = {110, 60, 20, 40}; // the parent's move and scale applied
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(w["bounds"][i].asFloat(), bounds[i]) << i;
    EXPECT_FLOAT_EQ(dump["scale"][0].asFloat(), 2);
    EXPECT_TRUE(w["worded"].asBool());
    const Json::Value& p = dump["children"][1];
    EXPECT_FLOAT_EQ(p["rotation"][1].asFloat(), 90);
    EXPECT_FALSE(p["worded"].asBool());
    // Tested with isMember because a missing key read as a bool would also give false.
    EXPECT_FALSE(dump.isMember("worded")) << "a node without a picture";
}

} // namespace
} // namespace qh
