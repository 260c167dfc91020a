// The bot's sorting of the game layer's children agrees with a cast of each, whatever classes it
// met before: static targets come back as the same object, figures as figures, anything else (a
// moving target among them) as neither. So does its reader's search of a tree by class.
#include "Classes/bot/NodeKinds.h"

#include <gtest/gtest.h>

#include "Classes/bot/SceneReader.h"

#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureData.h"
#include "shell/ShellStateFixture.h"

#include <vector>

namespace qh {
namespace {

class NodeKindsTest : public ShellStateTest {
protected:
    void SetUp() override {
        ShellStateTest::SetUp();
        FileUtils::shared().addSearchPath("common");
    }
};

TEST_F(NodeKindsTest, EachNodeIsSortedAsItsCastSaysInAnyOrder) {
    RefPtr<Node> nodes[] = {
        RefPtr<Node>(Sprite::create()),
        RefPtr<Node>(Target::create(0, 0, 4005, 0, 0)),
        RefPtr<Node>(Node::create()),
        RefPtr<Node>(DynamicTarget::create()),
        RefPtr<Node>(Armature::createWithData(std::make_shared<ArmatureData>())),
        RefPtr<Node>(Target::create(0, 0, 4007, 0, 0)),
    };
    NodeKinds kinds;
    // Twice round, so that the second pass answers from what the first learnt.
    for (int pass = 0; pass < 2; ++pass) {
        for (const RefPtr<Node>& node : nodes) {
            SCOPED_TRACE(std::string(node->className()) + " in pass " + std::to_string(pass));
            EXPECT_EQ(kinds.asTarget(node.get()), dynamic_cast<Target*>(node.get()));
            EXPECT_EQ(kinds.isFigure(node.get()), dynamic_cast<Armature*>(node.get()) != nullptr);
        }
    }
    EXPECT_EQ(kinds.asTarget(nullptr), nullptr);
    EXPECT_FALSE(kinds.isFigure(nullptr));
}

// The reader's search by class remembers each class's answer per searched-for class: a tree of
// mixed nodes gives, for each class asked, what a cast of every node gives, on every pass.
TEST_F(NodeKindsTest, FindAllOfAClassMatchesACastOfEveryNodeInAnyOrder) {
    RefPtr<Node> root(Node::create());
    Node* branch = Node::create();
    root->addChild(branch);
    for (Node* child : {static_cast<Node*>(Sprite::create()), static_cast<Node*>(Target::create(0, 0, 4005, 0, 0)),
                        static_cast<Node*>(DynamicTarget::create())})
        root->addChild(child);
    branch->addChild(Armature::createWithData(std::make_shared<ArmatureData>()));
    branch->addChild(Target::create(0, 0, 4007, 0, 0));
    branch->addChild(Sprite::create());

    auto castsOf = [&root]<typename T>(T*) {
        std::vector<T*> out;
        SceneReader::visit(root.get(), [&out](Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        });
        return out;
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        EXPECT_EQ(SceneReader::findAll<Target>(root.get()), castsOf(static_cast<Target*>(nullptr)));
        EXPECT_EQ(SceneReader::findAll<Sprite>(root.get()), castsOf(static_cast<Sprite*>(nullptr)));
        EXPECT_EQ(SceneReader::findAll<Armature>(root.get()), castsOf(static_cast<Armature*>(nullptr)));
        EXPECT_EQ(SceneReader::findAll<Node>(root.get()), castsOf(static_cast<Node*>(nullptr)));
    }
}

} // namespace
} // namespace qh
