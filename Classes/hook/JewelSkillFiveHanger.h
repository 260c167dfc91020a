// The gem skill of the five hooks: the role's hook is held while five more are
// thrown at once in a fan from 210 to 330 degrees; each catches and brings back
// like the role's hook, and the skill ends when the last one is home.
// Depends on JewelSkillSprite, Hanger, Role and Global.
#pragma once

#include <vector>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/JewelSkillSprite.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace qh {

class JewelSkillFiveHanger : public Node, public JewelSkillSprite {
public:
    static constexpr int kHooks = 5;

    /// Starts at once: the role's hook held and hidden, five hooks on the game layer.
    static JewelSkillFiveHanger* create(HookGame* game) { return makeAutoreleased<JewelSkillFiveHanger>(game); }
    const char* className() const override { return "JewelSkillFiveHanger"; }

    void doSkill(HookGame* game) override;
    void updateSkill(float dt, HookGame* game) override;
    void releaseSkill(HookGame* game) override;
    Node* getNode() override { return this; }
    const std::vector<RefPtr<Hanger>>& getHangers() const { return hangers_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit JewelSkillFiveHanger(HookGame* game) { doSkill(game); }

private:
    void stepHangers(float dt, HookGame* game);
    bool allHome();

    int throwFrame_ = 1;
    int frame_ = 0;
    std::vector<RefPtr<Hanger>> hangers_;
};

} // namespace qh
