// The playable character of a game: the figure at the top of the field with its
// stand and rope reel, the hook it swings, the aim line, the skill icon with its
// cooldown cover and ready glow, the skill timer and the figure's pose. Built
// only by getInstance; the game keeps it and steps it each frame. The role is
// never in the scene itself: its visible parts are children of the game layer.
// The six roles' own skills derive from it. Depends on Hanger, Alignment,
// Sensitization, HookGame, Global, engine/skeleton and engine/actions.
#pragma once

#include <vector>

#include "Classes/hook/Alignment.h"
#include "Classes/hook/ExchangeHangerEffect.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Sensitization.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"

namespace qh {

class HookGame;

class Role : public Node {
public:
    /// RoleId.
    static constexpr int kHuLuWa = 0;
    static constexpr int kTangseng = 1;
    static constexpr int kZhubajie = 2;
    static constexpr int kShaheshang = 3;
    static constexpr int kSunwukong = 4;
    static constexpr int kXiaolongnv = 5;
    /// RoleStatus.
    static constexpr int kStand = 0;
    static constexpr int kThrow = 1;
    static constexpr int kPullHaving = 2;
    static constexpr int kPullUnhaving = 3;
    static constexpr int kGetThing = 4;
    static constexpr int kGetNothing = 5;
    static constexpr int kFail = 6;
    /// RoleSkillStatus.
    static constexpr int kSkillReady = 0;
    static constexpr int kSkillActive = 1;
    static constexpr int kSkillCooling = 2;

    /// A new role of the RoleId, its parts on the game's layer and its pivot in Global; null (logged)
    /// for an unknown id or a game without a layer.
    static Role* getInstance(int roleId, HookGame* game, double x, double y, double centreX, double centreY,
                             double scale);
    ~Role() override;
    const char* className() const override { return "Role"; }

    /// The frame step: hook, glow, the figure's pose, the skill timer and the aim line.
    virtual void doAction(float dt, HookGame* game);
    /// The skill's clock: the closing blink, the end of the skill and the cooldown.
    virtual void doActionSkill(float dt, HookGame* game);
    /// Throws a swinging hook that may be thrown.
    virtual void throwHanger(HookGame* game);
    /// True while the hook holds something for the bomb to hit.
    virtual bool canDoExplosive();
    /// Throws a bomb at the catch and hands it to the game.
    virtual void doExplosive(HookGame* game);
    /// The bomb has reached the catch: the catch is blasted and the hook goes back empty.
    virtual void releaseExplosive(HookGame* game);
    /// Changes the hook's own pull speed (the strength potion).
    virtual void appendHangerSpeed(int n);
    virtual void doJewelSkill() {}
    virtual void releaseJewelSkill() {}
    /// Starts the skill: active, glow hidden, cover shown.
    virtual void doSkill(HookGame* game);
    /// Ends the skill: the hook flare plays its closing row.
    virtual void releaseSkill(HookGame* game);
    /// Builds the role's hook (HuLuWa builds two and returns the first); the caller puts it on the layer.
    virtual Hanger* initHangers(HookGame* game);
    /// Skill duration and cooldown in frames, and a RoleSkillStatus.
    virtual void initSkill(int duration, int cooldown, int skillStatus);

    /// Ends a running skill now, as when the game ends mid-skill: whatever the skill changed in the
    /// hook and the game is undone and the cooldown starts. Nothing happens when no skill runs.
    void endSkill(HookGame* game);
    /// Puts the pictures the skill shows in the texture cache, still to be decoded: built behind a
    /// loading screen, the game then has them decoded ahead rather than in the skill's first frame.
    void putSkillPicturesAhead() const;

    /// Places the figure, stand and reel, stores the pivot, stands.
    void initSelf(double x, double y, double centreX, double centreY, double scale);
    /// Sets the RoleStatus, plays its animation and logs it; other values are only stored.
    void setStatus(int status);
    int getStatus() const { return status_; }
    int getSkillStatus() const { return skillStatus_; }
    int getType() const { return type_; }
    Hanger* getHanger() const { return hanger_.get(); }
    Alignment* getAlignment() const { return alignment_.get(); }
    /// Turns the aim line on or off for this game.
    void setIsHaveAlignment(bool have);
    bool getIsHaveAlignment() const { return isHaveAlignment_; }
    /// Shows the skill icon and glow (cover hidden), or hides all three.
    void setSkillVisible(bool visible);
    Armature* getArmature() const { return armature_.get(); }
    void setArmature(Armature* armature) { armature_ = armature; }
    Sprite* getSkillCover() const { return skillCover_.get(); }
    Sensitization* getReadyGlow() const { return readyGlow_.get(); }

protected:
    /// The pictures only the role's own skill shows (its hook, its effects).
    virtual std::vector<const char*> skillPictures() const { return {}; }
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit Role(int roleId) : type_(roleId) {}
    /// Whether the active skill has run its course; a role may wait for more than its frames.
    virtual bool isSkillOver() const;
    /// Frames the active skill has run.
    float getSkillFrames() const { return skillTime_ * 60; }
    int getSkillDuration() const { return skillDuration_; }
    /// Puts the skill's picture, distances and HangerFunctionType on the hook, with its flare.
    void wearSkillHook(HookGame* game, const char* picture, double distanceToCentre, double distanceToRope,
                       int functionType);
    /// Puts the normal hook back.
    void wearNormalHook();
    /// Lets the catch go: the hook back empty, the figure pulling nothing, the catch not counted.
    void dropCatch();
    /// Makes the hook the role's active one.
    void setActiveHanger(Hanger* hook) { hanger_ = hook; }
    /// Plays the skill's flare on the hook, closed again by releaseSkill.
    void addHookFlare(HookGame* game);
    /// What the closing blink of the skill fades.
    virtual Node* getBlinkNode() const { return hanger_.get(); }

private:
    static Role* makeOfId(int roleId);
    void finishSkill(HookGame* game);
    void addParts(Node& layer, int mapValue);
    void redrawCover();
    void startClosingBlink();

    RefPtr<Hanger> hanger_;
    RefPtr<Alignment> alignment_;
    bool isHaveAlignment_ = false;
    WeakRef<ExchangeHangerEffect> hookFlare_;
    int skillDuration_ = 900;
    float skillTime_ = 0;
    float cooldownTime_ = 0;
    int cooldown_ = 0;
    float poseTime_ = 0;
    int skillStatus_ = kSkillReady;
    RefPtr<Sensitization> readyGlow_;
    int type_;
    int status_ = kStand;
    WeakRef<Armature> armature_;
    WeakRef<Node> reel_;
    WeakRef<Node> stand_;
    RefPtr<Sprite> skillIcon_;
    RefPtr<Sprite> skillCover_;
};

} // namespace qh
