/*
 * Chooses and starts a gem skill for the game, and gives the skill classes shared rules for what
 * they may take, how large it counts as, and where a picture sits on the hook. createByType checks
 * the role and the layer once, so the branches below it can use both without checking again. The
 * helpers keep no state of their own; they read the target, mover, hook or role they are given.
 */
#include "Classes/hook/JewelSkillSprite.h"

#include "Classes/hook/Hanger.h"
#include "Classes/hook/HitBox.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/JewelSkillBall.h"
#include "Classes/hook/JewelSkillDrop.h"
#include "Classes/hook/JewelSkillFiveHanger.h"
#include "Classes/hook/JewelSkillMagnet.h"
#include "Classes/hook/Role.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/movers/DynamicTargetPearlShell.h"
#include "engine/base/Log.h"

namespace qh {

namespace {
constexpr int kClamId = 5009;
} // namespace

JewelSkillSprite* JewelSkillSprite::createByType(int type, HookGame* game) {
    Role* role = game ? game->getRole() : nullptr;
    Node* layer = game ? game->getGameLayer() : nullptr;
    // Checked for every type, although only the ball and the magnet are added to the layer here.
    if (!role || !layer) {
        Log::error("JewelSkillSprite: gem skill %d needs a game with a role and a layer", type);
        return nullptr;
    }
    switch (type) {
    case kDrop: return JewelSkillDrop::create(game);
    case kFiveHanger: return JewelSkillFiveHanger::create(game);
    case kBall: {
        JewelSkillBall* ball = JewelSkillBall::create(game, role->getHanger());
        layer->addChild(ball, kSkillZ);
        return ball;
    }
    case kMagnet: {
        JewelSkillMagnet* magnet = JewelSkillMagnet::create(game, role->getHanger());
        layer->addChild(magnet, kSkillZ);
        return magnet;
    }
    default: Log::error("JewelSkillSprite: no gem skill of type %d", type); return nullptr;
    }
}

bool JewelSkillSprite::canTake(const Target& target) {
    return target.getStatus() == Target::kIdle || target.getStatus() == Target::kOnCloud;
}

bool JewelSkillSprite::canTake(const DynamicTarget& mover) {
    return mover.isCanCarried() && mover.getStatus() != DynamicTarget::kGone;
}

Rect JewelSkillSprite::boxOf(const Target& target) { return HitBox::inParent(target); }

Rect JewelSkillSprite::boxOf(const DynamicTarget& mover) {
    // The figure gives the position and the mover gives the size; a mover without a figure stands
    // in for it.
    const Node* figure = mover.getArmature();
    return HitBox::inParent(figure ? *figure : mover, mover.getWidth(), mover.getHeight());
}

// The cast is unchecked, so the id test must come first: 5009 has to belong only to
// DynamicTargetPearlShell objects.
bool JewelSkillSprite::takeClamWithPearl(DynamicTarget& mover) {
    if (mover.getId() != kClamId) return false;
    static_cast<DynamicTargetPearlShell&>(mover).setIsGetValueWithShell(true);
    return true;
}

// Angle 270 is straight down and gives rotation 0; a hook at 300 gives -30.
void JewelSkillSprite::placeAtTip(Node& node, const Hanger& hook) {
    node.setPosition(static_cast<float>(hook.getCurrX()), static_cast<float>(hook.getCurrY()));
    node.setRotation(static_cast<float>(270 - hook.getAngle()));
}

void JewelSkillSprite::hideAimLine(HookGame* game, bool hidden) {
    Role* role = game ? game->getRole() : nullptr;
    if (Alignment* line = role ? role->getAlignment() : nullptr) line->setJewelSkillUnVisiable(hidden);
}

} // namespace qh
