/*
 * Runs one of two things over the game: the announcement of a gem skill or a tutorial dialog. Both
 * wait for a layout sequence to end, which arrives in doAnimationCompleted, so the animation
 * manager has to be set before either is started. The announcement closes itself at that point,
 * while the dialog only becomes ready for the tap that closes it. Meanwhile doAction either moves
 * the gems' sparkles or blinks the tap hint. Each way out tells the game first, if it still
 * exists, and then goes through removeOnce, whose flag keeps the removal to a single one.
 */
#include "Classes/game/GameAttach.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "Classes/game/GameControl.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
const char* const kAnnouncement = "zhuan";
const char* const kDialogOpening = "duihuakuang1";
const char* const kUpdateKey = "GameAttach::doAction";
const char* const kSparkle = asset::particle<"particle/gouzi1/gouzi1.plist">();
const char* const kBurst = asset::particle<"particle/fangshe1/fangshe1.plist">();
// A gem's spin has ended when it stands at four full turns.
constexpr float kSpinEnd = 1440;

// The caption of each JewelSkillType 0..3.
const char* const kCaptions[] = {asset::picture<"gam/g_quanpingtongqian.png">(),
                                 asset::picture<"gam/g_baoshitantan.png">(), asset::picture<"gam/g_zhuagou.png">(),
                                 asset::picture<"gam/g_xitieshi.png">()};

struct DialogPicture {
    const char* file;
    float x = 0, y = 0;
};
struct DialogRow {
    int stage;
    std::vector<DialogPicture> explanation, instruction;
};
// Stages 1, 5 and any other take the last row.
const DialogRow kDialogs[] = {
    {2,
     {{asset::picture<"text/i_zhuazhu.png">()}},
     {{asset::picture<"text/i_shiyong.png">(), 0, 20}, {asset::picture<"text/i_dianji3.png">(), 0, -10}}},
    {3, {{asset::picture<"text/i_dashit.png">()}}, {{asset::picture<"text/i_dianji3.png">()}}},
    {4, {{asset::picture<"text/i_zhua.png">()}}, {{asset::picture<"text/i_dianji3.png">()}}},
    {6, {{asset::picture<"text/i_jiaose.png">()}}, {{asset::picture<"text/i_dianji4.png">()}}},
    {7, {}, {{asset::picture<"text/i_dianji5.png">()}}},
    {0, {{asset::picture<"text/i_kuangqu.png">()}}, {{asset::picture<"text/i_dianjipingmu.png">()}}},
};

const DialogRow& dialogOfStage(int stage) {
    for (const DialogRow& row : kDialogs)
        if (row.stage == stage) return row;
    return kDialogs[std::size(kDialogs) - 1];
}

// Gem tags are ten apart, so gem 2 has kFirstGemTag + 20. The result is null when the layout has
// no such gem, and the callers check for it.
Node* gemOf(const Node& layer, int gem) { return layer.getChildByTag(GameAttach::kFirstGemTag + 10 * gem); }
} // namespace

GameAttach::GameAttach() = default;

GameAttach::~GameAttach() { Log::debug("GameAttach::~GameAttach"); }

MenuItem::Callback GameAttach::resolveMenuSelector(const std::string& name) {
    if (name == "OnOff") return [this](Ref* s) { onMenuItemOffClicked(s); };
    return {};
}

std::function<void()> GameAttach::resolveCallback(const std::string& name) {
    if (name == "calFangShe1") return [this] { calFangShe1(); };
    if (name == "calFangShe2") return [this] { calFangShe2(); };
    return {};
}

// Resets the announcement's state, so doJewelSkillEffect has to come after the layer has entered;
// called before, its sparkles would no longer be tracked and announcing_ would be lost.
void GameAttach::onEnter() {
    ScreenLayer::onEnter();
    for (RefPtr<ParticleSystem>& emitter : emitters_) emitter = nullptr;
    announcing_ = false;
    schedule([this](float dt) { doAction(dt); }, kUpdateKey);
}

void GameAttach::setForwardLayer(GameControl* game) { game_ = game; }

void GameAttach::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    setTouchMode(TouchMode::AllAtOnce);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void GameAttach::doJewelSkillEffect(int kind) {
    // Without the sequence no end would ever be reported, so the effect is finished here and the
    // game goes on.
    if (!animationManager_ || !animationManager_->hasSequence(kAnnouncement)) {
        Log::error("GameAttach::doJewelSkillEffect  gameAppend.lyti has no sequence \"%s\"; the announcement ends now",
                   kAnnouncement);
        endAnnouncement();
        return;
    }
    animationManager_->runAnimationsForSequenceNamed(kAnnouncement);
    announcing_ = true;
    for (RefPtr<ParticleSystem>& emitter : emitters_) {
        emitter = ParticleSystem::create(kSparkle);
        addChild(emitter.get(), -1);
    }
    Node* panel = getChildByTag(kPanelTag);
    // An unknown kind or a missing panel costs only the caption; the sequence already runs and its
    // end still closes the announcement.
    if (!panel || kind < 0 || kind >= static_cast<int>(std::size(kCaptions))) return;
    Sprite* caption = Sprite::create(kCaptions[kind]);
    const Size size = panel->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    panel->addChild(caption);
}

// Sets the sparkles on the gems, whatever their spin, and notes where each gem stands;
// followEndedSpins later measures a gem's movement from these positions.
void GameAttach::calFangShe1() {
    placeEmitters(false);
    for (int i = 0; i < kGemCount; ++i) {
        if (Node* gem = gemOf(*this, i)) {
            recordedX_[i] = gem->getPositionX();
            recordedY_[i] = gem->getPositionY();
        }
    }
}

// Each sparkle sits on its gem's centre, which turns about the gem's anchor as the gem spins.
void GameAttach::placeEmitters(bool skipEndedSpins) {
    Node* first = gemOf(*this, 0);
    if (!first) return;
    const Vec2 a0 = first->getAnchorPoint();
    const Size s0 = first->getContentSize();
    // The distance from anchor to centre is taken from the first gem and used for the others, so
    // the gems need one size and anchor. A 60 by 60 gem anchored at (0.5, 0) has radius 30 and
    // theta 90 degrees, which puts the sparkle at y + 30 while the gem is unturned; a centred
    // anchor gives radius 0 and the gem's own position.
    const double radius = std::hypot((0.5 - a0.x) * s0.width, (0.5 - a0.y) * s0.height);
    for (int i = 0; i < kGemCount; ++i) {
        Node* gem = gemOf(*this, i);
        // In the tick, a gem at exactly 1440 degrees is left to followEndedSpins, so only one of
        // the two methods moves its sparkle.
        if (!gem || !emitters_[i] || (skipEndedSpins && gem->getRotation() == kSpinEnd)) continue;
        const Vec2 a = gem->getAnchorPoint();
        const double theta = std::atan2(0.5 - a.y, 0.5 - a.x);
        const double x = gem->getPositionX() + radius * std::cos(gem->getRotationX() * Global::kPi / 180 + theta);
        const double y = gem->getPositionY() + radius * std::sin(gem->getRotationY() * Global::kPi / 180 + theta);
        emitters_[i]->setPosition(static_cast<float>(x), static_cast<float>(y));
    }
}

// A gem that has finished its spin may still move: its sparkle follows it step by step.
void GameAttach::followEndedSpins() {
    for (int i = 0; i < kGemCount; ++i) {
        Node* gem = gemOf(*this, i);
        if (!gem || !emitters_[i] || gem->getRotation() != kSpinEnd) continue;
        const Vec2 at = gem->getPosition();
        emitters_[i]->setPosition(emitters_[i]->getPositionX() + at.x - recordedX_[i],
                                  emitters_[i]->getPositionY() + at.y - recordedY_[i]);
        // The new position becomes the base of the next step: a gem going 100, 104, 109 moves its
        // sparkle by 4, then by 5.
        recordedX_[i] = at.x;
        recordedY_[i] = at.y;
    }
}

void GameAttach::calFangShe2() {
    ParticleSystem* burst = ParticleSystem::create(kBurst);
    if (Node* panel = getChildByTag(kPanelTag)) burst->setPosition(panel->getPosition());
    addChild(burst, 1);
}

void GameAttach::doAction(float dt) {
    if (announcing_) {
        placeEmitters(true);
        followEndedSpins();
    } else if (dialog_) {
        blink(dt);
    }
}

void GameAttach::blink(float dt) {
    blinkTimer_ += dt;
    if (blinkTimer_ <= kBlinkSeconds) return;
    blinkTimer_ = 0;
    Node* box = getChildByTag(kDialogTag);
    Node* hidden = box ? box->getChildByTag(kTapHiddenTag) : nullptr;
    Node* shown = box ? box->getChildByTag(kTapShownTag) : nullptr;
    if (!hidden || !shown) return;
    // One picture's state drives both, so exactly one of the pair shows after each swap.
    const bool swapToHidden = shown->isVisible();
    shown->setVisible(!swapToHidden);
    hidden->setVisible(swapToHidden);
}

void GameAttach::doGuideInformation(int stage, int part) {
    part_ = part;
    dialog_ = true;
    if (animationManager_ && animationManager_->hasSequence(kDialogOpening)) {
        animationManager_->runAnimationsForSequenceNamed(kDialogOpening);
    } else {
        Log::error("GameAttach::doGuideInformation  gameAppend.lyti has no sequence \"%s\"; the dialog is ready now",
                   kDialogOpening);
        // A tap closes the dialog only once this flag is set; left false, the dialog could never
        // be closed.
        dialogReady_ = true;
    }
    Node* box = getChildByTag(kDialogTag);
    if (!box) {
        // dialog_ is already set, so even without the box a tap can still close the layer.
        Log::error("GameAttach::doGuideInformation  gameAppend.lyti has no dialog box (tag %d)", kDialogTag);
        return;
    }
    const DialogRow& row = dialogOfStage(stage);
    for (const DialogPicture& picture : part == 1 ? row.explanation : row.instruction) {
        Sprite* sprite = Sprite::create(picture.file);
        sprite->setPosition(picture.x, picture.y);
        box->addChild(sprite);
    }
    box->setPosition(box->getPositionX() + 20, box->getPositionY() + 8);
    Sprite* hidden = Sprite::create(asset::picture<"text/i_djjx1.png">());
    Sprite* shown = Sprite::create(asset::picture<"text/i_djjx2.png">());
    hidden->setVisible(false);
    for (Sprite* tap : {hidden, shown}) tap->setPosition(110, -42);
    box->addChild(hidden, 1, kTapHiddenTag);
    box->addChild(shown, 1, kTapShownTag);
}

void GameAttach::putDialogPicturesAhead(int stage) {
    const DialogRow& row = dialogOfStage(stage);
    for (const std::vector<DialogPicture>* part : {&row.explanation, &row.instruction}) {
        for (const DialogPicture& picture : *part) TextureCache::shared().addImage(picture.file);
    }
}

void GameAttach::onTouchesEnded(const std::vector<Touch*>&) {
    // A tap while the opening still plays is dropped, not stored.
    if (dialog_ && dialogReady_) closeDialog();
}

// Part 1 lifts the game's block and marks the tutorial step explained; any other part only reports
// that the dialog is gone. The cast rests on the game type: a game that reports kTutorialGame must
// be a GuideLayer. If the game no longer exists, the layer is just removed.
void GameAttach::closeDialog() {
    GameControl* game = game_.get();
    auto* guide = game && game->getType() == GameControl::kTutorialGame ? static_cast<GuideLayer*>(game) : nullptr;
    if (part_ == 1) {
        if (game) game->setBackGroundWithOutGreyLayer(false);
        if (guide) guide->setStepExplained(true);
    } else if (guide) {
        guide->setDialogOpen(false); // the game stays blocked: the step goes on
    }
    removeOnce();
}

void GameAttach::onMenuItemOffClicked(Ref*) {
    // A click after the layer has been taken off must not reach the game a second time.
    if (removed_) return;
    if (GameControl* game = game_.get()) game->setBackGround(false);
    removeOnce();
}

void GameAttach::doAnimationCompleted() {
    const std::string& done = animationManager_->getLastCompletedSequenceName();
    if (done == kAnnouncement && announcing_) endAnnouncement();
    else if (done == kDialogOpening) dialogReady_ = true;
}

void GameAttach::endAnnouncement() {
    // Reached from the sequence's end, or directly when there is no sequence; the flag lets the
    // skill be finished only once.
    if (removed_) return;
    announcing_ = false;
    setVisible(false);
    for (RefPtr<ParticleSystem>& emitter : emitters_) {
        if (emitter) emitter->removeFromParent();
        emitter = nullptr;
    }
    if (GameControl* game = game_.get()) {
        game->finishJewelSkillEffect();
        game->setBackGround(false);
    }
    removeOnce();
}

bool GameAttach::removeOnce() {
    if (removed_) return false;
    // Set before the navigator is called, so a call that comes back in during the removal returns
    // at once.
    removed_ = true;
    dialog_ = false;
    ScreenNavigator::removeLayerToRunningScene(this);
    return true;
}

} // namespace qh
