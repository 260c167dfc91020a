// The game as seen by a hook that is not the role's own (the five hooks of a gem
// skill): everything passes through to the game except the role's pose and the
// button highlights, which follow only the role's own hook.
// Depends on HookGame.
#pragma once

#include "Classes/hook/HookGame.h"

namespace qh {

class ExtraHookGame : public HookGame {
public:
    explicit ExtraHookGame(HookGame& game) : game_(game) {}

    const std::vector<RefPtr<Target>>& getTargets() const override { return game_.getTargets(); }
    const std::vector<RefPtr<DynamicTarget>>& getDynamicTargets() const override { return game_.getDynamicTargets(); }
    size_t getCatchCount() const override { return game_.getCatchCount(); }
    Catch* getCatchAt(size_t i) const override { return game_.getCatchAt(i); }
    void addExplode(int type, double x, double y) override { game_.addExplode(type, x, y); }
    /// Not the extra hook's to light.
    void setLiuGuangVisiable(int button, bool visible) override {}
    int getMinUnhavingJewelId() const override { return game_.getMinUnhavingJewelId(); }
    /// Not the extra hook's to pose.
    void setRoleStatus(int status) override {}
    Node* getGameLayer() const override { return game_.getGameLayer(); }
    int getCurrMapId() const override { return game_.getCurrMapId(); }
    bool hasFrames() const override { return game_.hasFrames(); }
    void setIsFrameMoving(bool moving) override { game_.setIsFrameMoving(moving); }
    void setIsDynamicTargetMoving(bool moving) override { game_.setIsDynamicTargetMoving(moving); }
    void setIsTiming(bool timing) override { game_.setIsTiming(timing); }
    void addExplosive(Hanger* hook) override { game_.addExplosive(hook); }
    bool addHideTarget(Target* target) override { return game_.addHideTarget(target); }
    bool addHideDynamicTarget(DynamicTarget* mover) override { return game_.addHideDynamicTarget(mover); }
    void setIsJewel(bool on) override { game_.setIsJewel(on); }
    void setJewelSkillType(int type) override { game_.setJewelSkillType(type); }
    void setLiZiTeXiaoVisible(bool visible) override { game_.setLiZiTeXiaoVisible(visible); }
    Role* getRole() const override { return game_.getRole(); }

private:
    HookGame& game_;
};

} // namespace qh
