/*
 * Turns the panel's button presses into screen changes, overlays, messages and sequences. Button
 * names resolve to handlers through one table; a handler checks whether it may act, then runs a
 * sequence, leaves through leaveFor() or puts a dialog up. doAnimationCompleted() ends the busy
 * phase that a sequence began and may raise the egg spotlight. A dialog dims the panel with
 * setBackGround(true), and reBack() or reBackWithVisiable() must follow for the guarded buttons to
 * work again. The main screen is held weakly and looked up on each use.
 */
#include "Classes/frontend/MainAttachLayer.h"

#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/SpotLightLayer.h"
#include "Classes/shop/Shop.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/bridge/Bridge.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {


// The panel's buttons and the handler each one calls.
struct Button {
    const char* selector;
    void (MainAttachLayer::*handler)(Ref*);
};
// A name missing here resolves to an empty callback, so a new button needs a row as well as a
// handler.
constexpr Button kButtons[] = {
    {"OnPlay", &MainAttachLayer::onMenuItemPlayClicked},
    {"OnSetup", &MainAttachLayer::onMenuItemSetupClicked},
    {"OnShop", &MainAttachLayer::onMenuItemShopClicked},
    {"OnBattle", &MainAttachLayer::onMenuItemBattleClicked},
    {"OnStory", &MainAttachLayer::onMenuItemStoryClicked},
    {"OnHelp", &MainAttachLayer::onMenuItemHelpClicked},
    {"OnAbout", &MainAttachLayer::onMenuItemAboutClicked},
    {"OnMonster", &MainAttachLayer::onMenuItemMonsterClicked},
    {"OnMore", &MainAttachLayer::onMenuItemMoreClicked},
    {"OnBack", &MainAttachLayer::onMenuItemBackClicked},
    {"OnOff", &MainAttachLayer::onMenuItemOffClicked},
    {"OnRank", &MainAttachLayer::onMenuItemRankClicked},
    {"OnMoreGame", &MainAttachLayer::onMenuItemMoreGameClicked},
    {"OnExit", &MainAttachLayer::onMenuItemExitClicked},
};

} // namespace

MainAttachLayer::MainAttachLayer() = default;

MainAttachLayer::~MainAttachLayer() { Log::debug("MainAttachLayer ~MainAttachLayer"); }

MenuItem::Callback MainAttachLayer::resolveMenuSelector(const std::string& name) {
    for (const Button& button : kButtons) {
        if (name == button.selector) return [this, handler = button.handler](Ref* sender) { (this->*handler)(sender); };
    }
    return {};
}

std::function<void()> MainAttachLayer::resolveCallback(const std::string& name) {
    if (name == "calJiXuFinish") return [this] { calJiXuFinish(); };
    return {};
}

void MainAttachLayer::onEnter() {
    Log::debug("MainAttachLayer::onEnter");
    ScreenLayer::onEnter();
    playOpen_ = false;
    inputEnabled_ = true;
    setKeypadEnabled(true);
}

void MainAttachLayer::setAnimationManager(AnimationManager* manager, MainLayer* owner) {
    keepAnimationManagerAndListen(manager);
    owner_ = owner;
    // The dim node is made once, even if a manager is set again.
    if (!dimNode_) dimNode_ = addHiddenDimNode();
    dimNode_->setLocalZOrder(999);
    run("dianjijixu");
    setTouchMode(TouchMode::OneByOne);
    // The panel only watches for the starting tap; the main screen below watches the same touch.
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void MainAttachLayer::onTouchEnded(Touch&) {
    MainLayer* owner = owner_.get();
    // A tap counts only while the main screen reports getIsCheckRegister(), and started_ is never
    // cleared here, so a tap brings the buttons in once.
    if (owner && owner->getIsCheckRegister() && !started_) startSelf();
}

bool MainAttachLayer::onKeyReleased(KeyCode) {
    MainLayer* owner = owner_.get();
    // False leaves the key unhandled: with no main screen, with its exit dialog already open, or
    // once the panel is leaving.
    if (!owner || owner->getIsExitOpen() || leaving_) return false;
    if (playOpen_) {
        // The key is taken even when the handler ignores it because a sequence is running, so it
        // doesn't fall through to the exit dialog.
        onMenuItemOffClicked(nullptr);
        return true;
    }
    // setBackGround(true) clears inputEnabled_, so a dialog over the panel keeps the key from
    // opening the exit dialog as well.
    if (!inputEnabled_) return false;
    owner->exitInit();
    return true;
}

void MainAttachLayer::startSelf() {
    started_ = true;
    run("anniuchuxian");
    busy_ = true;
}

bool MainAttachLayer::setBackGround(bool dim) {
    // The button block, the back key and the visible dimming change together. Changing just one
    // would leave a bright panel that ignores input or a dimmed one that takes it.
    blockInput(dim);
    inputEnabled_ = !dim;
    if (dimNode_) dimNode_->setVisible(dim);
    return true;
}

bool MainAttachLayer::reBack() { return setBackGround(false); }

bool MainAttachLayer::reBackWithVisiable() {
    setVisible(true);
    if (MainLayer* owner = owner_.get()) owner->setVisible(true);
    return setBackGround(false);
}

void MainAttachLayer::spotLighLayerCallBack() {
    // Both the spotlight's finish action and the pet park button end here; whichever comes second
    // finds no spotlight to remove.
    if (spotLight_) ScreenNavigator::removeLayerToRunningScene(spotLight_.get());
    spotLight_ = nullptr;
    blockInput(false);
    spotLightShown_ = false;
}

void MainAttachLayer::doAnimationCompleted() {
    const std::string name = animationManager_->getLastCompletedSequenceName();
    if (name == "tanchushouhui") {
        // Returning here keeps busy_ set across both sequences: the guarded buttons rest until the
        // panel's buttons are back in, not just until the pop-up is gone.
        run("anniuchuxian");
        return;
    }
    if (name == "anniuchuxian") {
        // Only elements 1, 3, 4 and 5 have a pet: a born mark of 0 or 2 is an egg nothing hatches.
        for (int element : {1, 3, 4, 5}) {
            // One born pet is enough for the spotlight. Closing the play pop-up runs this sequence
            // again, so the spotlight returns each time while a mark remains.
            if (!Player::getInstance()->getPetBorn(element)) continue;
            if (!spotLightShown_) showEggSpotLight();
            break;
        }
    }
    busy_ = false;
}

void MainAttachLayer::onMenuItemPlayClicked(Ref*) {
    if (guarded()) return;
    playOpen_ = true;
    click();
    if (MainLayer* owner = owner_.get()) owner->setIsBackGround(true);
    run("kaishitanchu");
}

void MainAttachLayer::onMenuItemOffClicked(Ref*) {
    if (busy_ || leaving_) return;
    playOpen_ = false;
    click();
    if (MainLayer* owner = owner_.get()) owner->setIsBackGround(false);
    run("tanchushouhui");
    busy_ = true;
}

void MainAttachLayer::onMenuItemStoryClicked(Ref*) {
    if (guarded()) return;
    Player* player = Player::getInstance();
    if (player->getGuideIsFrist()) {
        const int stage = player->getGuideLastIndex();
        leaveFor(ScreenType::Game, [stage](LoadingLayer* loading) -> Layer* {
            return ScreenNavigator::build(ScreenType::Guide, {.loading = loading, .id = stage});
        });
        return;
    }
    click();
    leaveFor(ScreenType::BigLevel, [](LoadingLayer* loading) -> Layer* {
        return ScreenNavigator::build(ScreenType::BigLevel, {.loading = loading});
    });
}

void MainAttachLayer::onMenuItemBattleClicked(Ref*) {
    if (guarded()) return;
    click();
    if (Player::getInstance()->getChallengeIsOpen()) {
        Global::getInstance()->setChallengeLevel(0);
        leaveFor(ScreenType::SelectChallenge, [](LoadingLayer* loading) -> Layer* {
            return ScreenNavigator::build(ScreenType::SelectChallenge, {.loading = loading});
        });
        return;
    }
    // The panel is dimmed before the prompt is built, so a failed build has to undo it; with no
    // dialog to close, the panel would stay blocked.
    setBackGround(true);
    PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                {.owner = this, .ownerType = ScreenType::MainAttach});
    if (!prompt) {
        setBackGround(false);
        return;
    }
    ScreenNavigator::addLayerToRunningScene(prompt);
    prompt->challengeGateNotOpen();
}

void MainAttachLayer::onMenuItemMonsterClicked(Ref*) {
    // While blocked, only the spotlight lets this button through: it is taken down first, which
    // lifts the block. Under a dialog spotLightShown_ is false, and the press is ignored.
    if (isBlocked()) {
        if (!spotLightShown_) return;
        spotLighLayerCallBack();
    }
    if (busy_ || leaving_) return;
    click();
    leaveFor(ScreenType::PetPark, [](LoadingLayer* loading) -> Layer* {
        return ScreenNavigator::build(ScreenType::PetPark, {.loading = loading});
    });
}

void MainAttachLayer::onMenuItemShopClicked(Ref*) {
    if (guarded()) return;
    click();
    openOverlay(ScreenNavigator::build(ScreenType::Shop, {.owner = this, .ownerType = ScreenType::Main}));
}

void MainAttachLayer::onMenuItemSetupClicked(Ref*) {
    if (guarded()) return;
    click();
    openOverlay(
        ScreenNavigator::buildAs<SettingMenu>(ScreenType::Setting, {.owner = this, .ownerType = ScreenType::Main}));
}

void MainAttachLayer::onMenuItemHelpClicked(Ref*) {
    if (guarded()) return;
    click();
    openOverlay(ScreenNavigator::buildAs<HalpLayer>(ScreenType::Halp, {.owner = this, .ownerType = ScreenType::Main}));
}

void MainAttachLayer::onMenuItemMoreClicked(Ref*) {
    if (guarded()) return;
    click();
    run("dianjigengduo");
    busy_ = true;
}

void MainAttachLayer::onMenuItemBackClicked(Ref*) {
    if (guarded()) return;
    click();
    run("dianjishouhui");
    busy_ = true;
}

void MainAttachLayer::onMenuItemAboutClicked(Ref*) { sendMessage(BridgeMessage::kRate); }
void MainAttachLayer::onMenuItemRankClicked(Ref*) { sendMessage(BridgeMessage::kShare); }
void MainAttachLayer::onMenuItemMoreGameClicked(Ref*) { sendMessage(BridgeMessage::kMore); }

void MainAttachLayer::onMenuItemExitClicked(Ref*) {
    // busy_ isn't checked, so this button also acts during a sequence. With the play pop-up open
    // it goes to closing that instead, since the key handler tests it first.
    if (isBlocked()) return;
    click();
    onKeyReleased(KeyCode::Back);
}

void MainAttachLayer::calJiXuFinish() { run("dianjijixu"); }

void MainAttachLayer::run(const char* sequence) {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(sequence);
}

void MainAttachLayer::click() const { SoundEffect::play(SoundEffect::kClick); }

// These act while a sequence runs, but a dialog over the panel covers them as it covers the rest.
void MainAttachLayer::sendMessage(const char* name) {
    if (isBlocked() || leaving_) return;
    click();
    Bridge::shared().send(name, Value());
}

void MainAttachLayer::showEggSpotLight() {
    Sprite* hole = Sprite::create(asset::picture<"text/i_yuan.png">());
    Sprite* message = Sprite::create(asset::picture<"text/i_kaiqi4.png">());
    Sprite* arrow = Sprite::create(asset::picture<"sLevel/l_xiangyou1.png">());
    // A missing picture gives up before any state changes, so the panel stays usable without the
    // spotlight.
    if (!hole || !message || !arrow) return;
    hole->setScale(1.5f);
    hole->setPosition(kSpotHole);
    message->setPosition(kSpotMessage);
    arrow->setPosition(kSpotArrow);
    SpotLightLayer* spot = SpotLightLayer::create(hole, message, arrow);
    if (!spot) return;
    spotLight_ = spot;
    // The block makes the guarded buttons rest under the spotlight; spotLightShown_ tells this
    // block from a dialog's, which is what lets the pet park button through.
    blockInput(true);
    spotLightShown_ = true;
    spot->setStencilAction(ScaleTo::create(0.5f, 0.3f));
    spot->setMessageAction(FadeIn::create(1.5f));
    spot->setDirectionSpriteAction(FadeIn::create(1.5f));
    spot->setActionFinishCallBackFunc(CallFunc::create([this] { spotLighLayerCallBack(); }));
    ScreenNavigator::addLayerToRunningScene(spot);
    spot->startAction();
}

void MainAttachLayer::leaveFor(int type, const std::function<Layer*(LoadingLayer*)>& build) {
    if (leaving_) return;
    // leaving_ takes the outcome, so a refused change leaves the buttons usable, while an accepted
    // one keeps a second press from starting another.
    leaving_ = ScreenLayer::changeScreenThroughLoading(type, build);
}

void MainAttachLayer::openOverlay(Layer* overlay) {
    // Dimming waits until the overlay is known to exist, since the overlay's closing is what
    // undoes it; a failed build leaves the panel as it was.
    if (!overlay) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(overlay);
}

} // namespace qh
