// The game layer's hold on its running gem skill: it starts one by type, steps
// it, hands it the tap, ends it with the game, and frees it only once its release
// has returned, so a skill never frees itself under its own call and none is left
// behind when the next starts. Depends on JewelSkillSprite.
#pragma once

#include "Classes/hook/JewelSkillSprite.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace qh {

class HookGame;

class JewelSkillHolder {
public:
    /// Starts a skill of the JewelSkillType, ending one still running first; false when none was built.
    bool start(int type, HookGame* game);
    /// One frame of the running skill.
    void update(float dt, HookGame* game);
    /// Fires a skill that waits for the tap; true when it did.
    bool tap(HookGame* game);
    /// Ends the running skill now, as the game's end does.
    void end(HookGame* game);
    /// The running skill, or null.
    JewelSkillSprite* get() const { return skill_; }

private:
    void dropReleased();

    RefPtr<Node> node_;
    JewelSkillSprite* skill_ = nullptr;
};

} // namespace qh
