/*
 * Shows a coin target, rolls its digits and settles on half of it, then gives the game back.
 * Building the overlay reads the target once, lays out one column per digit and two labels, and
 * starts the sequence "cx". Its callbacks run OnStart1 to OnStart3, while a scheduled doAction
 * advances the roll each frame. Each step first runs the one before it and stepsDone_ blocks
 * repeats, so a late or skipped callback can't break the order.
 */
#include "Classes/game/BuddhaReward.h"

#include <cstdio>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"

namespace qh {

namespace {
const char* const kSequence = "cx";
const char* const kUpdateKey = "BuddhaReward::doAction";
const char* const kStrip = asset::picture<"effect/foguang/shuzi.png">();
constexpr int kCellWidth = 24;
constexpr int kCellHeight = 37;
// The rightmost column stands one cell left of this x; each further digit one cell more.
constexpr double kRightX = 550;
constexpr double kRowY = 415;

// The strip starts at '0', so a digit's cell follows from its character. Sixteen bytes hold a
// 32-bit int with its sign.
LabelAtlas* digitLabel(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return LabelAtlas::create(text, kStrip, kCellWidth, kCellHeight, '0');
}
} // namespace

BuddhaReward::BuddhaReward() = default;

BuddhaReward::~BuddhaReward() { Log::debug("BuddhaReward::~BuddhaReward"); }

std::function<void()> BuddhaReward::resolveCallback(const std::string& name) {
    if (name == "OnStart1") return [this] { OnStart1(); };
    if (name == "OnStart2") return [this] { OnStart2(); };
    if (name == "OnStart3") return [this] { OnStart3(); };
    return {};
}

void BuddhaReward::setForwardLayer(GameControl* game) { game_ = game; }

// For a target of 1200 with four digits, the columns stand at x 526, 502, 478 and 454, and both
// labels are placed at 454, the leftmost column. The half, 600, is placed there too and not
// aligned to the right. The labels must exist before the sequence starts, since its callbacks show
// and hide them.
void BuddhaReward::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    GameControl* game = game_.get();
    gateTarget_ = game ? game->getLeastCoin() : 0;
    const int digits = decimalDigits(gateTarget_);
    for (int j = 1; j <= digits; ++j) zhuanList_.push_back(makeZhuan(kRightX - kCellWidth * j, kRowY, 0, this));
    const double left = kRightX - kCellWidth * digits;
    targetLabel_ = digitLabel(gateTarget_);
    halfLabel_ = digitLabel(gateTarget_ / 2);
    for (LabelAtlas* label : {targetLabel_.get(), halfLabel_.get()}) {
        label->setPosition(static_cast<float>(left), static_cast<float>(kRowY));
        addChild(label, 1);
    }
    halfLabel_->setVisible(false);
    if (manager) manager->runAnimationsForSequenceNamed(kSequence);
    schedule([this](float dt) { doAction(dt); }, kUpdateKey);
}

// A label's index in the column equals the digit it shows; the rolling code relies on that.
BuddhaReward::Column BuddhaReward::makeZhuan(double x, double y, int, Node* parent) {
    Column column;
    for (int digit = 0; digit <= 9; ++digit) {
        LabelAtlas* label = digitLabel(digit);
        label->setPosition(static_cast<float>(x), static_cast<float>(y));
        label->setVisible(false);
        parent->addChild(label);
        column.emplace_back(label);
    }
    return column;
}

// Starting sets the count to 10, whose remainder 0 picks the "0" labels. Stopping leaves the count
// alone, so the same expression finds the digit now visible: at 37 it hides the "7".
void BuddhaReward::setZhuanIsDoing(bool rolling) {
    isZhuanDoing_ = rolling;
    if (rolling) zhuanCount_ = 10;
    for (Column& column : zhuanList_) column[zhuanCount_ % 10]->setVisible(rolling);
}

void BuddhaReward::doAction(float) {
    if (stepsDone_ < 3 && (!animationManager_ || animationManager_->getRunningSequenceName() != kSequence)) {
        // "cx" is not playing (the layout lacks it, or it was replaced): nothing else would end the show.
        Log::error("BuddhaReward::doAction  budd.lyti does not play \"%s\"; the reward ends now", kSequence);
        OnStart3();
        return;
    }
    if (!isZhuanDoing_) return;
    // The new digit appears and the one before it hides, wrapping at ten: going from 19 to 20
    // shows "0" and hides "9". All columns share the count and so show the same digit.
    ++zhuanCount_;
    for (Column& column : zhuanList_) {
        column[zhuanCount_ % 10]->setVisible(true);
        column[(zhuanCount_ - 1) % 10]->setVisible(false);
    }
}

void BuddhaReward::OnStart1() {
    if (stepsDone_ >= 1) return;
    stepsDone_ = 1;
    targetLabel_->setVisible(false);
    setZhuanIsDoing(true);
}

// When "OnStart1" never came, the roll starts and stops within this call and no rolling digit
// stays visible.
void BuddhaReward::OnStart2() {
    if (stepsDone_ >= 2) return;
    OnStart1();
    stepsDone_ = 2;
    setZhuanIsDoing(false);
    halfLabel_->setVisible(true);
    if (GameControl* game = game_.get()) {
        // Both values come from gateTarget_, read at the start, and not from the game's current
        // target. The half rounds down: 1201 gives 600.
        game->setGateLeastCoin(gateTarget_);
        game->setLeastCoin(gateTarget_ / 2);
    }
}

// Reached from the callback, from the sequence's end or from doAction when "cx" isn't running; the
// guard lets only the first through. The removal comes last, after the game has been released.
void BuddhaReward::OnStart3() {
    if (stepsDone_ >= 3) return;
    OnStart2();
    stepsDone_ = 3;
    if (GameControl* game = game_.get()) game->setBackGround(false);
    ScreenNavigator::removeLayerToRunningScene(this);
}

void BuddhaReward::doAnimationCompleted() {
    if (animationManager_->getLastCompletedSequenceName() == kSequence) OnStart3();
}

} // namespace qh
