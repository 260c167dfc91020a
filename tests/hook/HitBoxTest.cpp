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

} // namespace
} // namespace qh
