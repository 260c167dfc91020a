/*
 * Builds a gate from its tile map level and then ticks what stands in it. getInstance() loads the
 * map and initSelf() reads the "logic" objects into the lists of targets, movers and clouds, and
 * also into build lists sorted by height. Nodes join the layer only after the whole group is read,
 * because the settings object decides the style and so which build list is used. From then on
 * doAction() steps clouds, targets and movers, applies the hide requests and lets clouds release
 * riders that are gone. The counters follow the objects as they are read and removed.
 */
#include "Classes/game/Gate.h"

#include <algorithm>
#include <cstdio>

#include "Classes/game/Frame.h"
#include "Classes/game/GateGame.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/movers/DynamicTargetControl.h"
#include "Classes/movers/DynamicTargetHuoHuaLian.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/LevelObjectKind.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TileMapNode.h"
#include "engine/tilemap/TileMapObjectGroup.h"

namespace qh {

namespace {

constexpr int kMapZ = -999;
constexpr int kFirstMoverId = 5001;
constexpr int kLastGroundMoverId = 5006;
constexpr int kFirstCloudMoverId = 5007;
constexpr int kPenMoverId = 5005;
constexpr int kPearlMoverId = 5009;
constexpr int kLotusId = 5015;
constexpr int kDarkCloudSpeed = 8;

// An absent property counts as 0, which lets a level leave out optional ones such as "guidestep".
int intOf(const TileMapObject& object, const char* name) { return object.property(name).asInt(0); }

struct Particle {
    const char* file;
    float x, y;
    int z;
};

/// Particle scenery of each style; the turtle of style 1 is added apart.
struct Scenery {
    int style;
    std::vector<Particle> particles;
};

const std::vector<Scenery>& sceneryTable() {
    static const std::vector<Scenery> table = {
        {0, {{asset::particle<"particle/yezi/yezi2.plist">(), 400, 480, 1000}}},
        {1, {{asset::particle<"particle/paopao/paopao.plist">(), 400, 0, 998}}},
        {2,
         {{asset::particle<"particle/yinghua/yinghua.plist">(), 400, 480, 1000},
          {asset::particle<"particle/yinghuo/yinhuo.plist">(), 400, 200, 1000}}},
    };
    return table;
}

/// Only the gates 1..90 have a saved open flag; the tutorial gates are never opened.
bool isSavedGate(int gateId) { return gateId >= 1 && gateId <= 90; }

bool isGroundMover(int id) { return id >= kFirstMoverId && id <= kLastGroundMoverId; }

} // namespace

// Accepts 0, 1 to 90 and 994 to 999, so 91 or 993 is refused. readSettings() puts the level's next
// gates through the same test.
bool Gate::isGateId(int gateId) {
    return gateId == 0 || (gateId >= 1 && gateId <= 90) || (gateId >= 994 && gateId <= 999);
}

// Gate 0 has a file name of its own; gate 12 reads tmx/12.tmx. The id is not checked here, as
// getInstance() does that first.
std::string Gate::fileOf(int gateId) {
    if (gateId == 0) return "tmx/1_01.tmx";
    char name[32];
    std::snprintf(name, sizeof name, "tmx/%d.tmx", gateId);
    return name;
}

// Both failures return null before a Gate is made, so the caller gets either a fully read gate or
// none. The game pointer is used without a test and must not be null.
std::unique_ptr<Gate> Gate::getInstance(int gateId, GateGame* game, MoverFactory movers) {
    if (!isGateId(gateId)) {
        Log::error("gate %d: no such gate", gateId);
        return nullptr;
    }
    TileMapNode* map = TileMapNode::create(fileOf(gateId));
    if (!map) {
        Log::error("gate %d: level %s cannot be read", gateId, fileOf(gateId).c_str());
        return nullptr;
    }
    auto gate = std::make_unique<Gate>(gateId, std::move(movers));
    gate->initSelf(game, map);
    return gate;
}

// An empty factory is replaced by the standard one of DynamicTargetControl; a caller passes its
// own to supply other movers.
Gate::Gate(int gateId, MoverFactory movers)
    : gateId_(gateId), movers_(movers ? std::move(movers) : DynamicTargetControl::factory()), file_(fileOf(gateId)) {}

Gate::~Gate() = default;

std::string Gate::where(const TileMapObject& object) const {
    return "level " + file_ + ": object " + std::to_string(object.id);
}

void Gate::initSelf(GateGame* game, TileMapNode* map) {
    Node* layer = game->getGameLayer();
    map_ = map;
    layer->addChild(map);
    map->setPosition(0, 0);
    map->setLocalZOrder(kMapZ);
    goldenNum_ = targetTotalNum_ = canGoundDynamicTargetNum_ = 0;
    // Stays -1 when the level has no settings object. Such a gate gets no scenery but still places
    // its objects through addDepthList().
    style_ = -1;
    hasSettings_ = false;
    if (const TileMapObjectGroup* logic = map->getMap().objectGroup("logic")) {
        for (const TileMapObject& object : logic->objects()) readObject(object, game);
    } else {
        Log::error("level %s: no object group \"logic\"", file_.c_str());
    }
    if (!hasSettings_) applyMissingSettings(game);
    if (game->getType() == 2) teachSteps(game);
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playGameBackGround(style_);
    if (style_ == kCloudStyle) {
        // Must run before addCloudStyle(): it adds the dark clouds to cloudList_ and sets the
        // status by which the riders without a cloud are found.
        placeOnClouds();
        addCloudStyle(layer);
    } else {
        addScenery(layer);
        addDepthList(layer);
    }
    // These lists serve the building only. The ticks work from targets_, dynamicTargets_ and
    // frames_.
    depthList_.clear();
    cloudList_.clear();
    stepList_.clear();
    lotuses_.clear();
}

void Gate::readObject(const TileMapObject& object, GateGame* game) {
    const Value& typeValue = object.property("typeid");
    if (typeValue.isNone()) {
        Log::error("%s: no \"typeid\"; skipped", where(object).c_str());
        return;
    }
    const int typeId = typeValue.asInt(0);
    switch (Global::getGameControlTypeById(typeId)) {
    case LevelObjectKind::kStaticTarget: readStaticTarget(object, typeId, game); break;
    case LevelObjectKind::kMovingTarget: readMovingTarget(object, typeId); break;
    case LevelObjectKind::kCloud: readCloud(object, typeId); break;
    case LevelObjectKind::kSettings: readSettings(object, game); break;
    default: Log::error("%s: unknown typeid %d; skipped", where(object).c_str(), typeId); break;
    }
}

void Gate::readStaticTarget(const TileMapObject& object, int typeId, GateGame* game) {
    const double x = object.gamePosition.x, y = object.gamePosition.y;
    Target* target = Target::isKnownId(typeId)
                         ? Target::create(x, y, typeId, intOf(object, "point"), intOf(object, "cloudin"))
                         : nullptr;
    if (!target) {
        Log::error("%s: unknown target %d; skipped", where(object).c_str(), typeId);
        return;
    }
    targets_.emplace_back(target);
    const int step = intOf(object, "guidestep");
    if (game->getType() == 2 && step > 0) {
        // Keeps the steps in falling order, searching from the back for the last larger one: 2
        // goes between 3 and 1. Of two targets with the same step, the one read later stands
        // first. teachSteps() hands them to the game in this order.
        auto at = std::find_if(stepList_.rbegin(), stepList_.rend(), [step](const auto& p) { return p.first > step; });
        stepList_.insert(at.base(), {step, target});
        game->setStepNum(step);
    }
    if (target->getTypeById() == 0) ++goldenNum_;
    insertByY(depthList_, {target, nullptr, nullptr}, y);
    ++targetTotalNum_;
}

void Gate::readMovingTarget(const TileMapObject& object, int typeId) {
    const double x = object.gamePosition.x, y = object.gamePosition.y;
    DynamicTarget* mover = movers_ ? movers_(typeId, intOf(object, "starttype"), x, y) : nullptr;
    if (!mover) {
        Log::error("%s: no moving target of kind %d; skipped", where(object).c_str(), typeId);
        return;
    }
    // The count is handed to the mover along with two arrays of kMaxPointCount entries, so it must
    // not exceed them. A negative count becomes 0, and one that is too large becomes the maximum.
    int count = intOf(object, "pointcount");
    if (count < 0 || count > kMaxPointCount) {
        const int held = std::clamp(count, 0, kMaxPointCount);
        Log::error("%s: \"pointcount\" %d held to %d", where(object).c_str(), count, held);
        count = held;
    }
    // Slot 0 is the object's own place; slot i comes from "pointx" and "pointy" followed by i. The
    // slots are filled whatever the count, with 0 for a point the level does not give.
    double xs[kMaxPointCount] = {x}, ys[kMaxPointCount] = {y};
    for (int i = 1; i < kMaxPointCount; ++i) {
        xs[i] = intOf(object, ("pointx" + std::to_string(i)).c_str());
        ys[i] = intOf(object, ("pointy" + std::to_string(i)).c_str());
    }
    mover->setMove(count, xs, ys);
    dynamicTargets_.emplace_back(mover);
    // The three branches prepare the cloud style. Ground movers are only counted, as
    // placeOnClouds() gives each a dark cloud; a lotus waits in lotuses_ for one of the level's
    // clouds; the rest enter cloudList_ directly. In the other styles depthList_ alone places
    // them, so each mover goes there too.
    if (isGroundMover(typeId)) {
        ++canGoundDynamicTargetNum_;
    } else if (typeId == kLotusId) {
        const int point = intOf(object, "point"), cloudIn = intOf(object, "cloudin");
        // The factory is exchangeable and may return another class for this id, hence the checked
        // cast.
        if (auto* lotus = dynamic_cast<DynamicTargetHuoHuaLian*>(mover)) lotus->setYunInformation(point, cloudIn);
        lotuses_.push_back({mover, {point, cloudIn}});
    } else {
        insertByY(cloudList_, {nullptr, mover, nullptr}, y);
    }
    insertByY(depthList_, {nullptr, mover, nullptr}, y);
    ++targetTotalNum_;
}

void Gate::readCloud(const TileMapObject& object, int typeId) {
    if (!Frame::isKnownType(typeId)) {
        Log::error("%s: unknown cloud type %d; skipped", where(object).c_str(), typeId);
        return;
    }
    Frame* frame = Frame::create(object.gamePosition.x, object.gamePosition.y, typeId, intOf(object, "direction"),
                                 intOf(object, "speed"));
    frames_.emplace_back(frame);
    frame->setFrameTypeAndIndex(intOf(object, "cloudid"), intOf(object, "cloudpoint1"), intOf(object, "cloudpoint2"),
                                intOf(object, "cloudpoint3"));
    // Clouds enter cloudList_ alone, so a level of another style does not add them to the layer.
    insertByY(cloudList_, {nullptr, nullptr, frame}, object.gamePosition.y);
}

void Gate::readSettings(const TileMapObject& object, GateGame* game) {
    hasSettings_ = true;
    game->setLeastCoin(intOf(object, "coins"));
    int time = intOf(object, "time");
    if (time <= 0) {
        Log::error("%s: \"time\" %d is no clock; %d s used", where(object).c_str(), time, kDefaultTime);
        time = kDefaultTime;
    } else if (time > kMaxTime) {
        Log::error("%s: \"time\" %d is past the longest clock; %d s used", where(object).c_str(), time, kMaxTime);
        time = kMaxTime;
    }
    game->setLeaveTime(time);
    int next = intOf(object, "nextscene");
    if (next != kNoNextGate && !isGateId(next)) {
        Log::error("%s: \"nextscene\" %d is no gate; none used", where(object).c_str(), next);
        next = kNoNextGate;
    }
    // The second next gate replaces the first only when it is a saved gate, 1 to 90, that is
    // switched on. With "nextscene" 10 and "nextscene2" 11, the game leads to 11 if that gate is
    // on and to 10 otherwise.
    const int next2 = intOf(object, "nextscene2");
    if (next2 != kNoNextGate && !isGateId(next2)) {
        Log::error("%s: \"nextscene2\" %d is no gate; ignored", where(object).c_str(), next2);
    } else if (isSavedGate(next2) && DateManger::getInstance()->getGateOn(next2)) {
        next = next2;
    }
    Global::getInstance()->setSelectGateNextGateId(next);
    const int mapId = intOf(object, "map");
    game->setCurrMapId(mapId);
    // The last digit of the map selects the style: maps 1 and 11 both give 0, map 2 gives 1. A map
    // of 0 or 10 gives -1, which has no scenery.
    style_ = mapId % 10 - 1;
    game->setCurrSceneId(Global::getSmallGateIdByGateId(intOf(object, "scene")));
    game->setTipId(intOf(object, "tips"));
}

void Gate::applyMissingSettings(GateGame* game) {
    Log::error("level %s: no settings object; %d coins, %d s and no next gate used", file_.c_str(), kDefaultCoins,
               kDefaultTime);
    game->setLeastCoin(kDefaultCoins);
    game->setLeaveTime(kDefaultTime);
    Global::getInstance()->setSelectGateNextGateId(kNoNextGate);
}

void Gate::teachSteps(GateGame* game) {
    for (const auto& [step, target] : stepList_) {
        Log::debug("%d", step);
        game->addStepTarget(target.get());
    }
}

void Gate::placeOnClouds() {
    for (const RefPtr<Target>& target : targets_) {
        // The first cloud in level order that claims the target gets it. A target no cloud claims
        // keeps its status, and addCloudStyle() then places it by itself.
        auto cloud = std::find_if(frames_.begin(), frames_.end(),
                                  [&](const RefPtr<Frame>& f) { return f->isCarried(*target); });
        if (cloud == frames_.end()) continue;
        (*cloud)->addCarriedTarget(target.get());
        target->setStatus(Target::kOnCloud, nullptr);
    }
    // Remembers how many clouds came from the level, so the lotus search below leaves out the dark
    // clouds appended next. It is a count and not an iterator, since growing frames_ can
    // invalidate iterators.
    const size_t whiteClouds = frames_.size();
    for (const RefPtr<DynamicTarget>& mover : dynamicTargets_) {
        if (mover->getId() >= kFirstCloudMoverId) continue;
        Node* figure = mover->getArmature();
        // The dark cloud is created where the mover's figure stands, and takes its place in the
        // height order through its own y.
        Frame* dark = Frame::create(figure->getPositionX(), figure->getPositionY(), LevelObjectKind::kDarkCloud, 0,
                                    kDarkCloudSpeed);
        frames_.emplace_back(dark);
        dark->addCarriedTarget(mover.get());
        mover->setStatus(9, nullptr);
        insertByY(cloudList_, {nullptr, nullptr, dark}, dark->getCurrY());
    }
    for (const auto& lotus : lotuses_) {
        const int point = lotus.second.first, cloudIn = lotus.second.second;
        auto end = frames_.begin() + static_cast<std::ptrdiff_t>(whiteClouds);
        // A lotus looks for its cloud by the "cloudin" number, and "point" is passed on as its
        // place on that cloud.
        auto cloud = std::find_if(frames_.begin(), end,
                                  [cloudIn](const RefPtr<Frame>& f) { return f->isCarriedDynamicTarget(cloudIn); });
        if (cloud == end) continue;
        (*cloud)->addCarriedTarget(lotus.first.get(), point);
        lotus.first->setStatus(9, nullptr);
    }
}

void Gate::addCloudStyle(Node* layer) {
    for (const Placed& entry : cloudList_) {
        // An entry without a frame is a mover, because targets are never put into cloudList_.
        if (entry.frame) entry.frame->addSelfToLayer(layer);
        else addMover(entry.mover.get(), layer, false);
    }
    // A rider whose cloud is missing stands where the level put it, so the gate can still be cleared.
    for (const Placed& entry : depthList_) {
        if (entry.target && entry.target->getStatus() != Target::kOnCloud) {
            Log::error("level %s: target %d rides no cloud; it stands at its own place", file_.c_str(),
                       entry.target->getId());
            layer->addChild(entry.target.get());
        } else if (entry.mover && entry.mover->getId() == kLotusId &&
                   entry.mover->getArmature()->getParent() == nullptr) {
            Log::error("level %s: fire lotus rides no cloud; it stands at its own place", file_.c_str());
            addMover(entry.mover.get(), layer, false);
        }
    }
}

void Gate::addScenery(Node* layer) const {
    if (style_ == 1) {
        Armature* turtle = Armature::create(asset::skeleton<"animation/haigui/skeleton.xml">(), "haigui");
        turtle->setPosition(350, 310);
        turtle->setScale(0.8f);
        turtle->getAnimation()->playWithIndex(0, -1, 1);
        // One above kMapZ, so the turtle lies over the map and beneath the rest of the scenery.
        layer->addChild(turtle, -998);
    }
    for (const Scenery& scenery : sceneryTable()) {
        if (scenery.style != style_) continue;
        for (const Particle& particle : scenery.particles) {
            ParticleSystem* system = ParticleSystem::create(particle.file);
            if (!system) continue;
            system->setPosition(particle.x, particle.y);
            layer->addChild(system, particle.z);
        }
    }
}

void Gate::addDepthList(Node* layer) {
    // The list runs from the highest y to the lowest, so objects lower down are added to the layer
    // later.
    for (const Placed& entry : depthList_) {
        if (entry.target) layer->addChild(entry.target.get());
        else addMover(entry.mover.get(), layer, true);
    }
}

// The flag sets the order of a mover's two nodes: the attached figure goes in before the armature
// in the normal styles and after it in the cloud style.
void Gate::addMover(DynamicTarget* mover, Node* layer, bool ownPictureUnder) {
    Node* part = mover->getAttachedFigure();
    if (part && ownPictureUnder) layer->addChild(part);
    layer->addChild(mover->getArmature());
    if (part && !ownPictureUnder) layer->addChild(part);
}

// An entry holds exactly one of the three pointers, so the last case needs no test.
double Gate::yOf(const Placed& entry) {
    if (entry.target) return entry.target->getPositionY();
    if (entry.mover) return entry.mover->getArmature()->getPositionY();
    return entry.frame->getCurrY();
}

// Keeps the list in falling order of y. Into 300, 200, 100 a new 200 goes right after 300, ahead
// of the equal one; when no entry is higher, the new one goes to the front. Neighbours are
// measured by the present position of their nodes.
void Gate::insertByY(std::vector<Placed>& list, Placed entry, double y) {
    auto at = std::find_if(list.rbegin(), list.rend(), [y](const Placed& p) { return yOf(p) > y; });
    list.insert(at.base(), std::move(entry));
}

void Gate::doAction(float dt, GateGame* game) {
    if (isFrameMoving_) {
        for (const RefPtr<Frame>& frame : frames_) frame->doAction(dt);
    }
    tickTargets(dt, game);
    tickMovers(dt, game);
    // Has to follow both ticks, because they make their objects visible again. A hide request
    // therefore lasts for one tick and must be renewed to keep something hidden.
    applyHideLists();
    releaseGoneRiders();
}

void Gate::tickTargets(float dt, GateGame* game) {
    // Finished targets are collected and erased after the loop, so the indices stay valid while it
    // runs.
    std::vector<RefPtr<Target>> gone;
    // By index: a target's step may blast others, which only change their status.
    for (size_t i = 0; i < targets_.size(); ++i) {
        // A reference of its own keeps the target alive through its step.
        RefPtr<Target> target = targets_[i];
        target->doAction(dt, game);
        target->setVisible(true);
        if (target->getStatus() == Target::kCollected) {
            if (target->getTypeById() == 0) --goldenNum_;
            // Awards are paid for collected targets only; a destroyed one just leaves the gate and
            // the total.
            target->getAwards();
            gone.push_back(target);
            --targetTotalNum_;
        } else if (target->getStatus() == Target::kDestroyed) {
            gone.push_back(target);
            --targetTotalNum_;
        }
    }
    for (const RefPtr<Target>& target : gone) {
        target->removeFromParentAndCleanup(true);
        // The hide list is purged too, otherwise applyHideLists() would still handle a target that
        // has left the gate.
        std::erase(hideTargets_, target);
        std::erase(targets_, target);
    }
}

void Gate::tickMovers(float dt, GateGame* game) {
    std::vector<RefPtr<DynamicTarget>> gone;
    for (size_t i = 0; i < dynamicTargets_.size(); ++i) {
        RefPtr<DynamicTarget> mover = dynamicTargets_[i];
        // Stopping the movers holds back only those in status 1. A mover in another status, such
        // as a hooked one, is stepped on and can still reach its end.
        if (isDynamicTargetMoving_ || mover->getStatus() != 1) mover->doAction(dt, game);
        if (mover->getStatus() == DynamicTarget::kGone) {
            gone.push_back(mover);
            --targetTotalNum_;
            if (isGroundMover(mover->getId())) --canGoundDynamicTargetNum_;
        } else {
            mover->getArmature()->setVisible(true);
        }
    }
    for (const RefPtr<DynamicTarget>& mover : gone) {
        mover->getArmature()->removeFromParentAndCleanup(true);
        std::erase(hideDynamicTargets_, mover);
        std::erase(dynamicTargets_, mover);
    }
}

void Gate::applyHideLists() {
    for (const RefPtr<Target>& target : hideTargets_) {
        const int s = target->getStatus();
        // A target that is being carried, or has just been collected or destroyed, stays visible
        // despite the request.
        if (s != Target::kCarried && s != Target::kCollected && s != Target::kDestroyed) target->setVisible(false);
    }
    hideTargets_.clear();
    for (const RefPtr<DynamicTarget>& mover : hideDynamicTargets_) {
        const int s = mover->getStatus();
        // The statuses from kHooked to kGone are exempt, so a mover on the hook is not hidden.
        if (s < DynamicTarget::kHooked || s > DynamicTarget::kGone) mover->getArmature()->setVisible(false);
    }
    hideDynamicTargets_.clear();
}

void Gate::releaseGoneRiders() {
    for (const RefPtr<Frame>& frame : frames_) frame->releaseGoneRiders();
}

// Takes a request for the next applyHideLists(). Null and a target already listed return false, so
// several callers may ask for the same target within one tick.
bool Gate::addHideTarget(Target* target) {
    if (!target || std::ranges::any_of(hideTargets_, [target](const RefPtr<Target>& t) { return t.get() == target; }))
        return false;
    hideTargets_.emplace_back(target);
    return true;
}

bool Gate::addHideDynamicTarget(DynamicTarget* mover) {
    if (!mover ||
        std::ranges::any_of(hideDynamicTargets_, [mover](const RefPtr<DynamicTarget>& m) { return m.get() == mover; }))
        return false;
    hideDynamicTargets_.emplace_back(mover);
    return true;
}

} // namespace qh
