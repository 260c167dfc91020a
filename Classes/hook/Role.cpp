/*
 * Builds a playable role from a table row and steps its hook, pose, skill clock and aim line each
 * frame. getInstance makes the subclass, places its pictures and hands them to the game layer;
 * after that doAction drives everything. The skill goes from ready to active to cooling and back
 * to ready: doSkill starts it, doActionSkill times it, and finishSkill is the one way out of the
 * active state, whether time runs out or endSkill cuts it short. The times are kept in seconds and
 * compared with limits in frames, at 60 frames to the second.
 */
#include "Classes/hook/Role.h"

#include <cmath>

#include "Classes/hook/Catch.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/HuLuWa.h"
#include "Classes/hook/Shaheshang.h"
#include "Classes/hook/Sunwukong.h"
#include "Classes/hook/Tangseng.h"
#include "Classes/hook/Target.h"
#include "Classes/hook/Xiaolongnv.h"
#include "Classes/hook/Zhubajie.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Armature.h"

namespace qh {

namespace {

// One row per role, indexed directly by RoleId, so the rows must stay in the order of the ids. A
// duration of 900 frames is 15 seconds and a cooldown of 1800 is 30.
struct RoleKind {
    const char* skeleton;
    const char* armature;
    Vec2 figureOffset;
    const char* icon;
    const char* cover;
    double speedAngle;
    int speedSelf;
    int duration; // frames
    int cooldown; // frames
};

// By RoleId; HuLuWa's two hooks come with its own class, so its row has no swing of its own.
const RoleKind kRoles[] = {
    {asset::skeleton<"animation/huluwa/skeleton.xml">(),
     "fuluwa",
     {103.5f, -3},
     asset::picture<"gam/g_baohulu.png">(),
     asset::picture<"gam/g_baohulu1.png">(),
     0,
     0,
     900,
     3000},
    {asset::skeleton<"animation/tangseng/skeleton.xml">(),
     "tangseng",
     {105, -2.25f},
     asset::picture<"gam/g_dianshicj.png">(),
     asset::picture<"gam/g_dianshicj1.png">(),
     3.0,
     9,
     900,
     1800},
    {asset::skeleton<"animation/bajie/skeleton.xml">(),
     "bajie",
     {95, -1},
     asset::picture<"gam/g_dahai.png">(),
     asset::picture<"gam/g_dahai1.png">(),
     6.0,
     15,
     900,
     3000},
    {asset::skeleton<"animation/shaseng/skeleton.xml">(),
     "shaseng",
     {95, 5},
     asset::picture<"gam/g_jingque.png">(),
     asset::picture<"gam/g_jingque1.png">(),
     3.0,
     12,
     900,
     1800},
    {asset::skeleton<"animation/wukong/skeleton.xml">(),
     "wukong",
     {102, -2.5f},
     asset::picture<"gam/g_sjjingzhi.png">(),
     asset::picture<"gam/g_sjjingzhi1.png">(),
     5.0,
     18,
     360,
     1800},
    {asset::skeleton<"animation/xiaolongnv/skeleton.xml">(),
     "xiaolongnv",
     {89, -4.5f},
     asset::picture<"gam/g_haixingshouhu.png">(),
     asset::picture<"gam/g_haixingshouhu1.png">(),
     4.0,
     15,
     900,
     900},
};

// Indexed by RoleStatus, 0 to 6. Several statuses share an animation: throwing and both kinds of
// pulling play 1, while standing, getting nothing and failing play 0.
struct StatusKind {
    const char* text;
    int animation;
};
const StatusKind kStatuses[] = {
    {"ROLE_STATUS_NORMARL", 0},       {"ROLE_STATUS_THROW", 1},    {"ROLE_STATUS_PULL_HAVING", 1},
    {"ROLE_STATUS_PULL_UNHAVING", 1}, {"ROLE_STATUS_GETTHING", 2}, {"ROLE_STATUS_GETNOTHING", 0},
    {"ROLE_STATUS_FAIL", 0},
};

// Compared with the last digit of the map id, so map 25 gets the clouds and map 24 does not.
constexpr int kCloudStyle = 5;
constexpr int kSkillUiZ = 1000;
constexpr int kFigureZ = 999;
constexpr int kAimZ = 998;
constexpr int kStandZ = 1001;
constexpr int kCloudZ = 997;
constexpr int kHookFlareZ = 1002;
constexpr int kBlinkTag = 0x5b1;
constexpr float kPoseSeconds = 1.0f;
// The closing blink begins three seconds before the end of the skill.
constexpr int kBlinkLeadFrames = 180;
const Vec2 kGlowAt{734, 105};
const Vec2 kIconAt{731, 103};
constexpr float kCoverWidth = 54;
constexpr float kCoverHeight = 55;

} // namespace

Role::~Role() = default;

// The order matters. The figure must exist before initSelf, which places it and plays its standing
// animation, and initSelf stores the pivot in Global before the hook is made, because a Rope
// measures itself from that pivot as soon as it is constructed. addParts comes last since it uses
// the glow, icon, cover, aim line and hook without null checks.
Role* Role::getInstance(int roleId, HookGame* game, double x, double y, double centreX, double centreY, double scale) {
    if (roleId < kHuLuWa || roleId > kXiaolongnv) {
        Log::error("Role: no role of id %d", roleId);
        return nullptr;
    }
    Node* layer = game ? game->getGameLayer() : nullptr;
    if (!layer) {
        Log::error("Role: role %d has no game layer to stand on", roleId);
        return nullptr;
    }
    const RoleKind& kind = kRoles[roleId];
    Role* role = makeOfId(roleId);
    if (!role) return nullptr;
    role->armature_ = Armature::create(kind.skeleton, kind.armature);
    role->initSelf(x, y, centreX, centreY, scale);
    role->initSkill(kind.duration, kind.cooldown, kSkillReady);
    role->hanger_ = role->initHangers(game);
    role->readyGlow_ = Sensitization::create(Sensitization::kSkillGlow);
    role->skillIcon_ = Sprite::create(kind.icon);
    role->skillCover_ = Sprite::create(kind.cover);
    role->alignment_ = Alignment::create();
    role->addParts(*layer, game->getCurrMapId());
    return role;
}

Role* Role::makeOfId(int roleId) {
    switch (roleId) {
    case kHuLuWa: return makeAutoreleased<HuLuWa>();
    case kTangseng: return makeAutoreleased<Tangseng>();
    case kZhubajie: return makeAutoreleased<Zhubajie>();
    case kShaheshang: return makeAutoreleased<Shaheshang>();
    case kSunwukong: return makeAutoreleased<Sunwukong>();
    case kXiaolongnv: return makeAutoreleased<Xiaolongnv>();
    default: return nullptr;
    }
}

// Hands the parts to the layer. The figure, reel and stand are held by the role only through weak
// references, so the layer keeps them alive, and later code has to test them before use.
void Role::addParts(Node& layer, int mapValue) {
    readyGlow_->setPosition(kGlowAt);
    readyGlow_->setVisible(true);
    layer.addChild(readyGlow_.get(), kSkillUiZ);
    skillIcon_->setPosition(kIconAt);
    layer.addChild(skillIcon_.get(), kSkillUiZ);
    skillCover_->setPosition(kIconAt);
    skillCover_->setVisible(false);
    layer.addChild(skillCover_.get(), kSkillUiZ);
    Armature* figure = armature_.get();
    if (figure) layer.addChild(figure, kFigureZ);
    layer.addChild(alignment_.get(), kAimZ);
    if (Node* reel = reel_.get()) layer.addChild(reel, kFigureZ);
    layer.addChild(hanger_->getRope(), kSkillUiZ);
    layer.addChild(hanger_.get(), kSkillUiZ);
    if (Node* stand = stand_.get()) layer.addChild(stand, kStandZ);
    // The clouds are placed relative to the figure, so without one there is nothing to place them
    // by.
    if (mapValue % 10 != kCloudStyle || !figure) return;
    const Vec2 at = figure->getPosition();
    for (bool upper : {true, false}) {
        Sprite* cloud = Sprite::create(upper ? asset::picture<"tmx/yun1.png">() : asset::picture<"tmx/yun3.png">());
        const Size size = cloud->getContentSize();
        const float y = upper ? at.y + size.height / 2 - 35 : at.y - size.height / 2 - 35;
        cloud->setPosition(at.x + size.width / 2 - 65, y);
        layer.addChild(cloud, kCloudZ);
    }
}

// The offsets differ for stand, reel and figure, and only the figure's comes from the role's row.
// They are not multiplied by the scale, which changes the size of the pictures alone. The status
// is set last so that its animation plays on a figure already in place.
void Role::initSelf(double x, double y, double centreX, double centreY, double scale) {
    const RoleKind& kind = kRoles[type_];
    Sprite* stand = Sprite::create(asset::picture<"gam/g_di.png">());
    stand->setScale(static_cast<float>(scale));
    stand->setPosition(static_cast<float>(x + 76.5), static_cast<float>(y - 25.5));
    stand_ = stand;
    if (Armature* figure = armature_.get()) {
        figure->setScale(static_cast<float>(scale));
        figure->setPosition(Vec2(static_cast<float>(x), static_cast<float>(y)) + kind.figureOffset);
    }
    Sprite* reel = Sprite::create(asset::picture<"animation/gunlun.png">());
    reel->setScale(static_cast<float>(scale));
    reel->setPosition(static_cast<float>(x + 80), static_cast<float>(y - 19));
    reel_ = reel;
    Global::getInstance()->setcentreX(centreX);
    Global::getInstance()->setcentreY(centreY);
    setStatus(kStand);
}

// The row gives the swing and the pull speed, the map gives the scene speed. The 32 and 10 and the
// picture must match those in wearNormalHook, or the hook would come back changed after a skill.
Hanger* Role::initHangers(HookGame* game) {
    const RoleKind& kind = kRoles[type_];
    const int sceneSpeed = Global::getSceneSpeedByMapId(game->getCurrMapId());
    return Hanger::create(32, 10, kind.speedAngle, kind.speedSelf, sceneSpeed, 0, asset::picture<"gam/g_gouzi.png">());
}

void Role::initSkill(int duration, int cooldown, int skillStatus) {
    skillDuration_ = duration;
    cooldown_ = cooldown;
    skillStatus_ = skillStatus;
}

// Each call with a valid status plays the animation again, which is why doAction compares the
// status before setting it.
void Role::setStatus(int status) {
    status_ = status;
    if (status < kStand || status > kFail) return;
    if (Armature* figure = armature_.get()) figure->getAnimation()->playWithIndex(kStatuses[status].animation, 0, 1);
    Log::debug("%s", kStatuses[status].text);
}

void Role::setIsHaveAlignment(bool have) {
    isHaveAlignment_ = have;
    alignment_->setVisible(have);
}

void Role::setSkillVisible(bool visible) {
    skillIcon_->setVisible(visible);
    readyGlow_->setVisible(visible);
    skillCover_->setVisible(false);
}

void Role::doSkill(HookGame*) {
    skillStatus_ = kSkillActive;
    readyGlow_->setVisible(false);
    skillCover_->setVisible(true);
}

// The flare is only told to close here. It stays on the layer until its own doAction reports the
// end, and Role::doAction then removes it.
void Role::releaseSkill(HookGame*) {
    if (ExchangeHangerEffect* flare = hookFlare_.get()) flare->toNormal();
}

void Role::throwHanger(HookGame*) {
    // A hook that is already out is left alone, so a second tap during a throw has no effect.
    if (hanger_->getCanThrow() && hanger_->getStatus() == Hanger::kSwinging) hanger_->setStatus(Hanger::kThrown);
}

bool Role::canDoExplosive() { return hanger_->getGrabbedKind() != Hanger::kHoldsNothing; }

void Role::doExplosive(HookGame* game) {
    if (game) game->addExplosive(hanger_.get());
}

void Role::releaseExplosive(HookGame* game) {
    // The hook may have lost its catch by the time the bomb arrives; then neither the hook nor the
    // figure changes.
    Catch* caught = hanger_->getGrabbedCatch();
    if (!caught) return;
    // The blast needs the catch, so it comes before dropCatch lets it go.
    caught->intersectWithTarget(Target::kBarrel, nullptr, game);
    dropCatch();
}

// Hook and figure change together, so the next doAction finds the pose already set and does not
// restart its animation.
void Role::dropCatch() {
    hanger_->setStatus(Hanger::kReturning);
    setStatus(kPullUnhaving);
    hanger_->setSpeedTarget(0, 2);
    hanger_->letGo();
    Global::getInstance()->setContinuesCount(-1);
}

void Role::appendHangerSpeed(int n) { hanger_->appendSpeedSelf(n); }

void Role::wearSkillHook(HookGame* game, const char* picture, double distanceToCentre, double distanceToRope,
                         int functionType) {
    hanger_->resetHangerBitmap(picture, distanceToCentre, distanceToRope, functionType);
    addHookFlare(game);
}

// The role keeps a weak reference, so the flare lives as long as the layer holds it. Without a
// game layer nothing here keeps it.
void Role::addHookFlare(HookGame* game) {
    ExchangeHangerEffect* flare = ExchangeHangerEffect::create(hanger_.get());
    hookFlare_ = flare;
    if (Node* layer = game ? game->getGameLayer() : nullptr) layer->addChild(flare, kHookFlareZ);
}

void Role::putSkillPicturesAhead() const {
    TextureCache& cache = TextureCache::shared();
    for (const std::string& frame : ExchangeHangerEffect::pictures()) cache.addImage(frame);
    for (const char* picture : skillPictures()) cache.addImage(picture);
}

void Role::wearNormalHook() {
    hanger_->resetHangerBitmap(asset::picture<"gam/g_gouzi.png">(), 32, 10, Hanger::kNormal);
}

// The test keeps a ready skill from being sent into a cooldown and a cooling one from starting its
// cooldown again.
void Role::endSkill(HookGame* game) {
    if (skillStatus_ == kSkillActive) finishSkill(game);
}

// The hook moves first, so the pose, skill and aim line below work from its position and status in
// this frame.
void Role::doAction(float dt, HookGame* game) {
    hanger_->doAction(dt, game);
    readyGlow_->doAction(dt);
    // The role's own hook: other hooks (a gem skill's) write Global's mirror too.
    const int hookStatus = hanger_->getStatus();
    if (hookStatus == Hanger::kReturning && status_ != kPullUnhaving) setStatus(kPullUnhaving);
    // A hook that swings again has finished its trip. The figure's last pulling status tells
    // whether it brought something: kPullHaving becomes kGetThing, which lasts one second before
    // standing, while kPullUnhaving becomes kGetNothing, which has no timer.
    if (hookStatus == Hanger::kSwinging) {
        if (status_ == kPullHaving) {
            setStatus(kGetThing);
            poseTime_ = 0;
        } else if (status_ == kPullUnhaving) {
            setStatus(kGetNothing);
        }
    }
    if (status_ == kGetThing) {
        poseTime_ += dt;
        if (poseTime_ >= kPoseSeconds) setStatus(kStand);
    }
    // doAction returns true once the flare has finished; it then leaves the layer and the
    // reference is cleared.
    if (ExchangeHangerEffect* flare = hookFlare_.get(); flare && flare->doAction(dt)) {
        flare->removeFromParent();
        hookFlare_ = WeakRef<ExchangeHangerEffect>();
    }
    doActionSkill(dt, game);
    // Every role moves its aim line after its own step.
    if (isHaveAlignment_) alignment_->doAction(dt, *hanger_);
}

void Role::doActionSkill(float dt, HookGame* game) {
    if (skillStatus_ == kSkillActive) {
        const float before = skillTime_ * 60;
        skillTime_ += dt;
        const float frames = skillTime_ * 60;
        const int blinkAt = skillDuration_ - kBlinkLeadFrames;
        // True only in the frame that crosses the mark, so the blink starts once. With 900 frames
        // the mark is 720, twelve seconds in; a duration of 180 or less puts the mark at zero or
        // below, and no blink starts.
        if (before < blinkAt && frames >= blinkAt) startClosingBlink();
        if (isSkillOver()) finishSkill(game);
    } else if (skillStatus_ == kSkillCooling) {
        cooldownTime_ += dt;
        if (cooldownTime_ * 60 >= cooldown_) {
            cooldownTime_ = 0;
            skillStatus_ = kSkillReady;
            readyGlow_->setVisible(true);
            skillCover_->setVisible(false);
            // Leaves before redrawCover, which would otherwise draw a cover with no height left or
            // less.
            return;
        }
        redrawCover();
    } else if (skillStatus_ == kSkillReady) {
        skillCover_->setVisible(false);
    }
}

bool Role::isSkillOver() const { return getSkillFrames() >= skillDuration_; }

// Both clocks are cleared so that the cooldown and the next skill start from zero.
void Role::finishSkill(HookGame* game) {
    skillTime_ = 0;
    cooldownTime_ = 0;
    // A skill that ends before its frames have run leaves no hook half faded.
    if (Node* blinking = getBlinkNode()) {
        blinking->stopActionByTag(kBlinkTag);
        blinking->setOpacity(255);
    }
    // Runs after the blink is stopped, since an override may change the hook that getBlinkNode
    // returns, and before the status changes, so it still sees the skill as active.
    releaseSkill(game);
    skillStatus_ = kSkillCooling;
    readyGlow_->setVisible(false);
}

// One blink takes a second, and the remaining time is rounded down so that the blinking does not
// outlast the skill. Starting at 12.01 of 15 seconds leaves 2.99, which gives two blinks.
void Role::startClosingBlink() {
    const int times = static_cast<int>(skillDuration_ / 60 - skillTime_);
    Node* blinking = getBlinkNode();
    if (times <= 0 || !blinking) return;
    Action* blink = Repeat::create(Sequence::create(FadeTo::create(0.5f, 76), FadeTo::create(0.5f, 255)),
                                   static_cast<unsigned>(times));
    blink->setTag(kBlinkTag);
    blinking->runAction(blink);
}

// Shrinks the cover from below while its top edge stays put: the centre rises by half of the
// height that is lost. Halfway through a cooldown of 1800, c is 900, the height 27.5 and the
// centre 116.75, so the top is still at 130.5.
void Role::redrawCover() {
    const float c = cooldownTime_ * 60;
    skillCover_->setPositionY(c * kCoverHeight / cooldown_ / 2 + kIconAt.y);
    skillCover_->setTextureRect(Rect(0, 0, kCoverWidth, (cooldown_ - c) * kCoverHeight / cooldown_));
}

} // namespace qh
