/*
 * Counts the five gems of a game and runs the skill they earn. Each tick compares the gems held
 * with the profile plus the award counter and flies new ones in. Once all five are held the mode
 * turns on, the fly-ins finish, and the game chooses a skill that start hands to the holder. Call
 * reset before the first tick, since collect compares against the counts it copies.
 */
#include "Classes/game/GemMode.h"

#include <algorithm>

#include "Classes/game/GameControl.h"
#include "Classes/game/JewelAttachEffect.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"

namespace qh {

GemMode::GemMode(GameControl& game) : game_(game) {}

GemMode::~GemMode() = default;

void GemMode::reset() {
    on_ = false;
    waitingTap_ = false;
    Player* player = Player::getInstance();
    held_[0] = 0;
    for (int i = 1; i < kPropCount; ++i) held_[i] = player->getPropNum(i);
    skillType_ = -1;
}

void GemMode::tick(float dt) {
    if (!on_) {
        collect(dt);
        return;
    }
    if (skillType_ != JewelSkillSprite::kNone) {
        skill_.update(dt, &game_);
        return;
    }
    // The mode turns on while the last gem is still flying, so the choice of a skill waits for an
    // empty list.
    if (flyIns_.empty()) {
        if (!waitingTap_) game_.doJewelSkill();
    } else {
        stepFlyIns(dt);
    }
}

bool GemMode::tickCoinRain(float dt) {
    if (skillType_ != JewelSkillSprite::kDrop) return false;
    skill_.update(dt, &game_);
    return true;
}

bool GemMode::tap() {
    if (!on_) return false;
    // A tap the skill refuses leaves the wait on; the result tells that gem mode took the tap, not
    // that something fired.
    if (waitingTap_ && skill_.tap(&game_)) waitingTap_ = false;
    return true;
}

void GemMode::end() { skill_.end(&game_); }

void GemMode::start(int type) {
    skillType_ = type;
    if (!skill_.start(type, &game_)) {
        skillType_ = JewelSkillSprite::kNone;
        setOn(false);
    }
}

bool GemMode::spendGems() {
    const bool spend = !bought_;
    if (spend) {
        Player* player = Player::getInstance();
        Global* global = Global::getInstance();
        for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
            held_[gem] = 0;
            // Brings profile plus counter to 0, so collect sees no gem: with 1 in the profile and
            // 2 counted, -3 is added and the counter ends at -1.
            global->appendPropAwardGet(gem, 0 - player->getPropNum(gem) - global->getPropAwardNumById(gem));
        }
    }
    bought_ = false;
    return spend;
}

void GemMode::setFlyInsVisible(bool visible) {
    for (const RefPtr<JewelAttachEffect>& effect : flyIns_) effect->setVisible(visible);
    flyFrozen_ = !visible;
}

void GemMode::setOn(bool on) {
    on_ = on;
    waitingTap_ = on;
}

int GemMode::skillStatus() const {
    const JewelSkillSprite* skill = skill_.get();
    return skill ? skill->getStatus() : -1;
}

int GemMode::heldGem(int gemId) const { return gemId >= kFirstGem && gemId <= kLastGem ? held_[gemId] : 0; }

int GemMode::minUnheld() const {
    for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
        if (held_[gem] == 0) return gem;
    }
    return kFirstGem;
}

// A gem counted beyond the one held flies in once; more of the same are taken back off the counter.
void GemMode::collect(float dt) {
    stepFlyIns(dt);
    Player* player = Player::getInstance();
    Global* global = Global::getInstance();
    for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
        const int profile = player->getPropNum(gem);
        const int counter = global->getPropAwardNumById(gem);
        const int held = held_[gem];
        if (held >= profile + counter) continue;
        if (held != 0) {
            global->appendPropAwardGet(gem, held - profile - counter);
            continue;
        }
        // Set before the effect arrives, or the next frame would start a second fly-in for the
        // same gem.
        held_[gem] = 1;
        JewelAttachEffect* flyIn = JewelAttachEffect::create(&game_, gem);
        flyIns_.emplace_back(flyIn);
        game_.addChild(flyIn);
    }
    // Not through setOn, which would also set waitingTap_ and keep tick from choosing a skill.
    if (std::all_of(held_ + kFirstGem, held_ + kLastGem + 1, [](int n) { return n != 0; })) on_ = true;
}

void GemMode::stepFlyIns(float dt) {
    if (flyFrozen_) return;
    std::vector<size_t> arrived;
    for (size_t i = 0; i < flyIns_.size(); ++i) {
        if (flyIns_[i]->doAction(dt)) arrived.push_back(i);
    }
    // From the last index down, so that an erase does not shift the indexes still to be removed.
    for (auto it = arrived.rbegin(); it != arrived.rend(); ++it) {
        RefPtr<JewelAttachEffect> flyIn = flyIns_[*it];
        flyIn->removeFromParent();
        game_.addJewelBomb(flyIn->getAddNewJewelType());
        flyIns_.erase(flyIns_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

} // namespace qh
