/*
 * Decides while the panel is built whether a gift is due, then carries that gift through a chain
 * of named sequences. setAnimationManager turns the clock's date into a day stamp, compares it
 * with the day and count stored in Player and keeps the outcome in today_ and count_. A count of 0
 * is reported to the owner at once; otherwise the receive button stores streak and reward, and the
 * know button leads to the closing sequence, whose end reports back and removes the panel. The
 * owner must be set before the animation manager, or the early report reaches nobody.
 */
#include "Classes/frontend/RegisterLayer.h"

#include <algorithm>
#include <string>

#include "Classes/frontend/PanelOwner.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

struct Reward {
    int propId;
    int amount;
};

// By streak count 1..7. PropId 1 is ingots; 2, 3 and 4 are bombs, strength potions and hourglasses.
constexpr Reward kRewards[RegisterLayer::kStreakDays] = {
    {1, 100}, {2, 3}, {1, 300}, {3, 3}, {1, 500}, {4, 3}, {1, 1000},
};
constexpr int kIngots = 1;

constexpr int kCellsTag = 1;
constexpr int kCellRewardTag = 8;
constexpr int kRewardPanelTag = 2;
constexpr int kRewardPanelHolderTag = 1;
constexpr Vec2 kRewardAnchor{-0.1f, -0.15f};
constexpr int kPropsFullNotice = 3;
// Counts for a common year, indexed by month from 0; dayStamp adds the leap day itself.
constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

std::string giftPicture(int number) { return asset::numbered(asset::pictures<"register/loin_%d.png">(), number); }

/// Gives the sprite another whole picture; one that cannot be loaded leaves it as it was.
void setPicture(Node* node, int number) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite) sprite->setTexture(giftPicture(number));
}

} // namespace

RegisterLayer::~RegisterLayer() { Log::debug("RegisterLayer : ~RegisterLayer"); }

MenuItem::Callback RegisterLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnReceive") return [this](Ref* sender) { onMenuItemReceiveClicked(sender); };
    if (name == "OnKnow") return [this](Ref* sender) { onMenuItemKnowClicked(sender); };
    return {};
}

void RegisterLayer::onEnter() {
    ScreenLayer::onEnter();
    Log::debug("RegisterLayer::onEnter");
}

void RegisterLayer::setForwardLayer(ScreenLayer* owner) {
    owner_ = owner;
    setKeypadEnabled(true);
}

// Stamps grow with the calendar, so plain comparison orders them. 1 March 2024 has month 2 and
// year 124: 59 + 1 - 1 = 59, plus 1 for the leap day, gives 124060.
int RegisterLayer::dayStamp(const LocalDate& date) {
    const int month = std::clamp(date.month, 0, 11);
    int day = kDaysBeforeMonth[month] + date.day - 1;
    if (month > 1 && Global::isLeapYear(date.yearsSince1900 + 1900)) ++day;
    return date.yearsSince1900 * 1000 + day;
}

int RegisterLayer::streakCount(int today, int lastDay, int lastCount) {
    if (today <= lastDay) return 0;
    const int lastYear = lastDay / 1000;
    // The last day of a year has index 365 in a leap year and 364 otherwise, which lets a streak
    // cross New Year: 124365 followed by 125000 counts as consecutive although the stamps differ
    // by 635.
    const int lastYearEnd = Global::isLeapYear(lastYear + 1900) ? 365 : 364;
    const bool yesterday = lastDay != 0 &&
                           ((lastYear == today / 1000 && today == lastDay + 1) ||
                            (lastYear + 1 == today / 1000 && today % 1000 == 0 && lastDay % 1000 == lastYearEnd));
    // The streak goes on only from a day 1 to 6 gift; after the seventh, or a count that was never
    // ours, it starts again, so no day without a reward is ever offered.
    const bool continues = yesterday && lastCount >= 1 && lastCount < kStreakDays;
    return continues ? lastCount + 1 : 1;
}

void RegisterLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    Player& player = *Player::getInstance();
    today_ = dayStamp(Clock::shared().today());
    count_ = streakCount(today_, player.getRegisterDay(), player.getRegisterCount());
    if (count_ == 0) {
        // Built inside the getter: nothing to remove yet, and the main screen adds the panel later,
        // where it waits unseen in "cx".
        ScreenNavigator::removeLayerToRunningScene(this);
        tellOwner(false);
    } else {
        initByCount(count_);
    }
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("cx");
}

void RegisterLayer::initByCount(int count) {
    Node* cells = getChildByTag(kCellsTag);
    Node* rewardPanel = getChildByTag(kRewardPanelTag);
    if (!cells || !rewardPanel) {
        Log::error("RegisterLayer::initByCount  the layout lacks the day cells (tag 1) or the reward panel (tag 2)");
        return;
    }
    // For a count of 3, days 1 and 2 get pictures 9 and 12, day 3 gets 14, and both holders below
    // receive picture 3.
    for (int day = 1; day < count; ++day) setPicture(cells->getChildByTag(day), 3 * day + 6);
    setPicture(cells->getChildByTag(count), 3 * count + 5);
    for (Node* holder : {cells->getChildByTag(kCellRewardTag), rewardPanel->getChildByTag(kRewardPanelHolderTag)}) {
        if (!holder) continue;
        Sprite* reward = Sprite::create(giftPicture(count));
        reward->setAnchorPoint(kRewardAnchor);
        holder->addChild(reward, 1);
    }
}

void RegisterLayer::startSelf() {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("tanchu");
}

// Only the two button handlers look at this flag; a sequence that is running goes on to its end.
bool RegisterLayer::setBackGround(bool blocked) {
    blocked_ = blocked;
    return true;
}

void RegisterLayer::onMenuItemReceiveClicked(Ref*) {
    // received_ is raised before anything is granted, so a second press during the sequence cannot
    // grant twice.
    if (blocked_ || received_ || count_ == 0) return;
    received_ = true;
    {
        // Day, count and reward are written within the batch's scope, which closes before the
        // sound and the sequence start. A reward stored without its day could be claimed again.
        SaveBatch batch("the daily gift");
        Player::getInstance()->setRegisterDay(today_);
        Player::getInstance()->setRegisterCount(count_);
        getRegisterWard(count_);
    }
    SoundEffect::play(SoundEffect::kClick);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi");
}

void RegisterLayer::getRegisterWard(int count) {
    stockFull_ = false;
    if (count < 1 || count > kStreakDays) return;
    const Reward& reward = kRewards[count - 1];
    Player& player = *Player::getInstance();
    player.appendPropNum(reward.propId, reward.amount);
    // The reward is added first and the excess taken off with a negative amount: 98 bombs plus 3
    // make 101, then 99 - 101 = -2 brings them back to 99. Landing exactly on 99 also sets
    // stockFull_; ingots have no cap here.
    if (reward.propId != kIngots && player.getPropNum(reward.propId) >= kPropCap) {
        player.appendPropNum(reward.propId, kPropCap - player.getPropNum(reward.propId));
        stockFull_ = true;
    }
    player.savePropNum(reward.propId);
}

void RegisterLayer::onMenuItemKnowClicked(Ref*) {
    if (blocked_ || !received_ || knowPressed_) return;
    knowPressed_ = true;
    SoundEffect::play(SoundEffect::kClick);
    if (!stockFull_) {
        tempPromptReBack();
        return;
    }
    InterimPromptLayer* notice = ScreenNavigator::buildAs<InterimPromptLayer>(
        ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::Register});
    // Without the notice nothing would call tempPromptReBack later, so the panel starts closing
    // directly.
    if (!notice) {
        tempPromptReBack();
        return;
    }
    notice->doPromptByType(kPropsFullNotice);
    ScreenNavigator::addLayerToRunningScene(notice);
}

bool RegisterLayer::tempPromptReBack() {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi1");
    else tellOwner(true);
    return true;
}

void RegisterLayer::doAnimationCompleted() {
    const std::string& done = animationManager_->getLastCompletedSequenceName();
    if (done == "xiaoshi") {
        animationManager_->runAnimationsForSequenceNamed("tanchu1");
        showTurningLight();
    } else if (done == "xiaoshi1") {
        // The owner is told while the panel is still in the scene; MainLayer::registerReBack(true)
        // drops its link to it and starts the button panel.
        tellOwner(true);
        ScreenNavigator::removeLayerToRunningScene(this);
    }
}

void RegisterLayer::showTurningLight() {
    Sprite* light = Sprite::create(asset::picture<"text/i_guang2.png">());
    light->setPosition({400, 240});
    // The order of -1 puts the light behind the panel's other children; one turn takes 2 seconds,
    // or 180 degrees a second.
    addChild(light, -1);
    light->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
}

void RegisterLayer::tellOwner(bool taken) {
    if (ScreenLayer* owner = owner_.get()) owner->registerReBack(taken);
}

} // namespace qh
