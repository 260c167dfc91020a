/*
 * Builds a small node tree, hashes it, applies one change and hashes it again. Each case states
 * whether the two hashes must differ, so the test pins how finely the hash reads a tree: what it
 * notices and what it must ignore.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/EngineTest.h"
#include "engine/scene/Sprite.h"
#include "hosts/common/TreeDump.h"

namespace qh {
namespace {

using TreeDumpTest = EngineTest;

TEST_F(TreeDumpTest, HashFollowsWhatTheDumpShowsButNotFloatNoiseOrWhetherChildrenWereSorted) {
    struct Case {
        const char* change;
        std::function<void(Node* root, Node* a)> apply;
        bool changesHash;
    } cases[] = {
        {"position by a hundredth", [](Node*, Node* a) { a->setPositionX(100.01f); }, true},
        {"position by a thousandth", [](Node*, Node* a) { a->setPositionX(100.001f); }, false},
        {"size", [](Node*, Node* a) { a->setContentSize({10, 21}); }, true},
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
        root->addChild(later, 1); // arrives first, draws last
        Node* a = Node::create();
        a->setName("a");
        a->setPosition(100, 50);
        a->setContentSize({10, 20});
        // Added second with the lower z order, so the children are out of drawing order and
        // sortChildren in the last case has something to move.
        root->addChild(a, 0);
        uint64_t before = TreeDump::hash(root);
        c.apply(root, a);
        EXPECT_EQ(TreeDump::hash(root) != before, c.changesHash);
    }
}

} // namespace
} // namespace qh
