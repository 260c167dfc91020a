// The hit boxes: centred on the position, the size less the margin on each axis, in the
// space asked; a probe just inside each side meets the box, one just outside does not.
#include "Classes/hook/HitBox.h"
#include "engine/app/EngineState.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace qh {
namespace {

// A 40 x 20 thing at (10, 10) on a layer that lies at (100, 50) in the world.
TEST(HitBoxTest, BoxesTakeTheMarginOffAroundTheCentreInTheSpaceAsked) {
    RefPtr<Node> layer(Node::create());
    layer->setPosition(100, 50);
    Node* thing = Node::create();
    thing->setContentSize(Size(40, 20));
    thing->setPosition(10, 10);
    layer->addChild(thing);

    EXPECT_EQ(HitBox::inParent(*thing), Rect(-6, 4, 32, 12));
    EXPECT_EQ(HitBox::of(*thing), Rect(94, 54, 32, 12));
    // A collision size of its own replaces the content size.
    EXPECT_EQ(HitBox::inParent(*thing, 10, 30), Rect(9, -1, 2, 22));
    EXPECT_EQ(HitBox::of(*thing, 10, 30), Rect(109, 49, 2, 22));
    // Smaller than the margin: nothing but the centre is left to hit.
    EXPECT_EQ(HitBox::around(Vec2(5, 7), 4, 30), Rect(5, -4, 0, 22));

    layer = nullptr;
    resetEngineState(); // drains the autorelease pool
}

// A node of 40 x 30 at (100, 100) inside a parent moved by (50, 20): its box spans x 134..166 and
// y 109..131 in the world.
TEST(HitBoxTest, EachSideIsWhereTheMarginPutsIt) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(50, 20);
    Node* node = Node::create();
    node->setContentSize({40, 30});
    node->setPosition(100, 100);
    parent->addChild(node);
    const Rect box = HitBox::of(*node);
    const struct {
        const char* side;
        Vec2 inside, outside;
    } edges[] = {
        {"left", {134.25f, 120}, {133.75f, 120}},
        {"right", {165.75f, 120}, {166.25f, 120}},
        {"bottom", {150, 109.25f}, {150, 108.75f}},
        {"top", {150, 130.75f}, {150, 131.25f}},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.side);
        EXPECT_TRUE(box.intersectsRect(Rect::fromCentre(e.inside, {0.2f, 0.2f})));
        EXPECT_FALSE(box.intersectsRect(Rect::fromCentre(e.outside, {0.2f, 0.2f})));
    }
    // A mover's box takes its own collision size around the same centre.
    const Rect mover = HitBox::of(*node, 20, 10);
    EXPECT_EQ(mover, Rect(144, 119, 12, 2));
    // Smaller than the margin: only the centre is left to be hit.
    EXPECT_EQ(HitBox::of(*node, 6, 4), Rect(150, 120, 0, 0));
    parent = nullptr;
    resetEngineState();
}

TEST(HitBoxTest, OnlyANodeOnALayerCanBeHitAndHiddenOnesStill) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> loose = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(HitBox::isHittable(*loose));
    EXPECT_TRUE(HitBox::isHittable(*child));
    child->setVisible(false);
    EXPECT_TRUE(HitBox::isHittable(*child)) << "hidden is only out of sight";
    parent = nullptr;
    loose = nullptr;
    resetEngineState();
}

} // namespace
} // namespace qh
