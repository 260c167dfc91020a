// Every engine node is made through its create() or makeAutoreleased, so each
// one starts owned by the release pool: no constructor is reachable from outside.
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/ControlSwitch.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "support/EngineTest.h"

namespace qh {
namespace {

/// Fails when `new T(args...)` compiles outside T.
template <typename T, typename... Args> void expectNoPublicConstructor(const char* name) {
    // The trait judges from outside T, so a private or protected constructor counts as none. It is
    // equally false when no constructor takes Args, so Args must match the real parameters. The
    // extra parentheses keep the comma between template arguments from splitting the macro's
    // argument.
    EXPECT_FALSE((std::is_constructible_v<T, Args...>)) << name << " has a public constructor";
}

TEST(NodeCreationTest, NoEngineNodeCanBeBuiltOutsideItsCreate) {
    expectNoPublicConstructor<Node>("Node");
    expectNoPublicConstructor<Scene>("Scene");
    expectNoPublicConstructor<Layer>("Layer");
    expectNoPublicConstructor<LayerColor>("LayerColor");
    expectNoPublicConstructor<Sprite>("Sprite");
    expectNoPublicConstructor<LabelAtlas>("LabelAtlas");
    expectNoPublicConstructor<LabelTTF>("LabelTTF");
    expectNoPublicConstructor<Menu>("Menu");
    expectNoPublicConstructor<MenuItem>("MenuItem");
    expectNoPublicConstructor<MenuItemImage>("MenuItemImage");
    expectNoPublicConstructor<ClippingNode>("ClippingNode");
    expectNoPublicConstructor<ProgressBar>("ProgressBar");
    expectNoPublicConstructor<ParticleSystem>("ParticleSystem");
    // Named with its data argument: asked without one, the check could pass merely because there
    // is no default constructor.
    expectNoPublicConstructor<Armature, std::shared_ptr<const ArmatureData>>("Armature");
    expectNoPublicConstructor<TableView>("TableView");
    expectNoPublicConstructor<TableViewCell>("TableViewCell");
    expectNoPublicConstructor<EditBox>("EditBox");
    expectNoPublicConstructor<ControlSwitch>("ControlSwitch");
}

using NodeCreationPoolTest = EngineTest;

TEST_F(NodeCreationPoolTest, CreateHandsTheOnlyReferenceToThePool) {
    // No frame runs before the checks, so the pool has not drained and the raw pointers stay
    // valid.
    Node* nodes[] = {Node::create(), Scene::create(), Layer::create(), Sprite::create(), Menu::create()};
    for (Node* n : nodes) {
        ASSERT_NE(n, nullptr);
        // The single reference is the one the pool will release. A count of 2 would mean that
        // create() kept one of its own and the node would leak; the next check shows that the pool
        // really has it.
        EXPECT_EQ(n->referenceCount(), 1) << n->className();
        EXPECT_TRUE(AutoreleasePool::current().contains(n)) << n->className();
    }
}

} // namespace
} // namespace qh
