/*
 * Runs the pause menu as a small state machine driven by two named sequences. A button or key
 * press goes through choose(), which stores the action and plays the closing sequence "xiaoshi";
 * when doAnimationCompleted() sees that one end, carryOut() performs the stored action. A shop,
 * settings, help or question layer gets this layer as its owner, and the reBack methods open the
 * menu again with "chuxian". busy_ refuses presses while a sequence or such a layer is up, and
 * leaving_ refuses them once a change of screen has begun.
 */
#include "Classes/game/PauseLayer.h"

#include <cstdio>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
// Maps below this "map" value are the normal maps; the others are trial levels.
constexpr int kFirstTrialMap = 11;
constexpr int kTrialScenePictures = 6;

bool isTutorial(const GameControl* game) { return game && game->getType() == GameControl::kTutorialGame; }
bool isChallenge() { return Global::getInstance()->getChallengeLevel() != 0; }

MusicControl* music() { return Player::getInstance()->getMusicControl(); }
} // namespace

PauseLayer::PauseLayer() = default;

PauseLayer::~PauseLayer() { Log::debug("PauseLayer::~PauseLayer"); }

MenuItem::Callback PauseLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnContinue") return [this](Ref* s) { onMenuItemContinueClicked(s); };
    if (name == "OnShop") return [this](Ref* s) { onMenuItemShopClicked(s); };
    if (name == "OnMenu") return [this](Ref* s) { onMenuItemMenuClicked(s); };
    if (name == "OnReplay") return [this](Ref* s) { onMenuItemReplayClicked(s); };
    if (name == "OnSet") return [this](Ref* s) { onMenuItemSetClicked(s); };
    if (name == "OnHelp") return [this](Ref* s) { onMenuItemHelpClicked(s); };
    return {};
}

// The key takes the same way as the continue button, so choose() drops it too while busy_ or
// leaving_ is set.
bool PauseLayer::onKeyReleased(KeyCode) {
    onMenuItemContinueClicked(nullptr);
    return true;
}

// The game is stored first because buildCaption() reads its map and scene numbers. A layout
// without the holder loses just its caption; the keypad is still enabled.
void PauseLayer::setForwardLayer(GameControl* game) {
    game_ = game;
    if (Node* holder = getChildByTag(kCaptionTag)) buildCaption(holder);
    else Log::error("PauseLayer::setForwardLayer  pause.lyti has no caption holder (tag %d)", kCaptionTag);
    setKeypadEnabled(true);
}

RefPtr<Sprite> PauseLayer::addPicture(Node* holder, const std::string& file, float x, float y) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(x, y);
    holder->addChild(sprite);
    return RefPtr<Sprite>(sprite);
}

RefPtr<LabelAtlas> PauseLayer::addDigits(Node* holder, int value, float x, float y) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    LabelAtlas* label = LabelAtlas::create(text, asset::picture<"pause/p_shuzi.png">(), 40, 55, '0');
    label->setPosition(x, y);
    holder->addChild(label);
    return RefPtr<LabelAtlas>(label);
}

// Builds one of three captions: challenge level, map and scene, or trial. The pictures and labels
// of the other two stay null, which setCaptionVisible() allows for.
void PauseLayer::buildCaption(Node* holder) {
    GameControl* game = game_.get();
    const int level = Global::getInstance()->getChallengeLevel();
    if (level != 0) {
        isChallenge_ = true;
        challengePicture_ = addPicture(holder, asset::picture<"pause/p_dic.png">(), 0, 0);
        // A wider number starts further left: level 7 at x -18, level 12 at x -40.
        challengeLevelLabel_ = addDigits(holder, level, level < 10 ? -18 : -40, -30);
        return;
    }
    const int map = game ? game->getCurrMapId() : 0;
    const int scene = game ? game->getCurrSceneId() : 0;
    if (map < kFirstTrialMap) {
        extraDigits_ = digitsAfterFirst(scene);
        mapLabel_ = addDigits(holder, map, -77, -25);
        // Each extra digit moves the label 5 to the right: with extraDigits_ 1 it stands at 1 * 5
        // + 13 = 18.
        sceneLabel_ = addDigits(holder, scene, extraDigits_ * 5.0f + 13, -25);
        dashPicture_ = addPicture(holder, asset::picture<"pause/p_henxian.png">(), -15, 0);
        gateWords_ = addPicture(holder, asset::picture<"pause/p_zi_guanka.png">(), -132, 2);
        return;
    }
    isTrial_ = true;
    trialPicture_ = addPicture(holder, asset::picture<"pause/p_shilian.png">(), -30, 0);
    // A scene outside 1..6 has no picture file, so its caption shows the trial picture alone.
    if (scene >= 1 && scene <= kTrialScenePictures)
        scenePicture_ = addPicture(
            holder, asset::numbered(asset::pictures<"pause/p_%d.png", 1, kTrialScenePictures>(), scene), 60, 0);
}

void PauseLayer::setCaptionVisible(bool visible) {
    for (Node* node : {static_cast<Node*>(trialPicture_.get()), static_cast<Node*>(scenePicture_.get()),
                       static_cast<Node*>(challengePicture_.get()), static_cast<Node*>(challengeLevelLabel_.get()),
                       static_cast<Node*>(mapLabel_.get()), static_cast<Node*>(sceneLabel_.get()),
                       static_cast<Node*>(dashPicture_.get()), static_cast<Node*>(gateWords_.get())}) {
        if (node) node->setVisible(visible);
    }
}

void PauseLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (!manager) return;
    manager->runAnimationsForSequenceNamed("chuxian");
    setIsDoAction(true);
}

// Disabling the menu does not stop the key, so choose() tests busy_ as well.
void PauseLayer::setIsDoAction(bool busy) {
    busy_ = busy;
    if (auto* menu = dynamic_cast<Menu*>(getChildByTag(kMenuTag))) menu->setEnabled(!busy);
}

void PauseLayer::choose(Action action) {
    if (busy_ || leaving_) return;
    // Continuing is the one choice that goes back to the running game, so it alone brings back the
    // loop effect and the game's music.
    if (action == kContinue && music()) music()->recoverLoopEffect();
    SoundEffect::play(SoundEffect::kClick);
    if (action == kContinue) restartGameMusic();
    // Just noted here; carryOut() acts on it after the closing sequence. It must survive while a
    // question is open, since reBack2() and leaveGame() read it again.
    pendingAction_ = action;
    doXiaoShiAnimation();
}

void PauseLayer::restartGameMusic() {
    MusicControl* control = music();
    if (!control) return;
    Global* global = Global::getInstance();
    const int stage = global->getCurrGuideId();
    MusicType type = Global::getMapIdByGateId(global->getSelectGateId());
    // A tutorial stage overrides the gate's music, and -1 means no tutorial: stage 6 plays type 4,
    // stage 7 type 3, other stages type 0.
    if (stage != -1) type = stage == 6 ? 4 : stage == 7 ? 3 : 0;
    control->playGameBackGround(type);
}

void PauseLayer::onMenuItemContinueClicked(Ref*) { choose(kContinue); }
void PauseLayer::onMenuItemShopClicked(Ref*) { choose(kShop); }
void PauseLayer::onMenuItemMenuClicked(Ref*) { choose(kMenu); }
void PauseLayer::onMenuItemReplayClicked(Ref*) { choose(kReplay); }
void PauseLayer::onMenuItemSetClicked(Ref*) { choose(kSet); }
void PauseLayer::onMenuItemHelpClicked(Ref*) { choose(kHelp); }

void PauseLayer::doXiaoShiAnimation() {
    setIsDoAction(true);
    setCaptionVisible(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi");
}

// Once a change of screen has begun the menu must stay closed. Otherwise it opens again, locked
// until "chuxian" has ended.
bool PauseLayer::reBack() {
    if (leaving_) return true;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("chuxian");
    setIsDoAction(true);
    setCaptionVisible(true);
    return true;
}

// The counterpart of the shop case in carryOut(), which hides the whole layer; settings and help
// leave it visible.
bool PauseLayer::reBackWithVisiable() {
    setVisible(true);
    reBack();
    return true;
}

// A refusal opens the menu again. A confirmation counts only for menu and replay, and a second one
// is ignored once leaving_ is set.
bool PauseLayer::reBack2(bool confirmed) {
    if (!confirmed) return reBack();
    if (leaving_ || (pendingAction_ != kMenu && pendingAction_ != kReplay)) return true;
    if (MusicControl* control = music()) control->stopLoopEffect();
    leaveGame();
    return true;
}

void PauseLayer::leaveGame() {
    Player* player = Player::getInstance();
    player->setGameLayer(nullptr);
    player->setGameLayerIsPause(true);
    const bool tutorial = isTutorial(game_.get());
    const bool challenge = isChallenge();
    // Menu leads a tutorial or challenge to Main and a normal game to SimleLevel. Replay leads a
    // challenge to SelectChallenge and a normal game to Shop; a tutorial's replay is dealt with in
    // askOrReplay().
    int type = ScreenType::Shop;
    if (pendingAction_ == kMenu) type = tutorial || challenge ? ScreenType::Main : ScreenType::SimleLevel;
    else if (challenge) type = ScreenType::SelectChallenge;
    // Only the normal game's ways click; the others leave silently.
    if (!tutorial && !challenge) SoundEffect::play(SoundEffect::kClick);
    leaving_ = changeScreenThroughLoading(type);
    // If the change did not start, the guide id and challenge level stay, so a later choice still
    // finds them.
    if (!leaving_) return;
    if (tutorial) Global::getInstance()->setCurrGuideId(-1);
    if (challenge) Global::getInstance()->setChallengeLevel(0);
}

void PauseLayer::askOrReplay() {
    const bool challenge = isChallenge();
    if (pendingAction_ == kReplay && isTutorial(game_.get())) {
        // A tutorial stage starts again at once, without a question or a loading screen.
        if (ScreenLayer* again = ScreenNavigator::build(ScreenType::Guide,
                                                        {.id = Global::getInstance()->getCurrGuideId()})) {
            // Set before the scene is replaced, so a press or a sequence end that still arrives
            // starts no second action.
            leaving_ = true;
            ScreenNavigator::replaceScene(again);
        } else {
            reBack();
        }
        return;
    }
    PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(
        ScreenType::Prompt, {.owner = this, .ownerType = ScreenType::PauseQuestion});
    if (!prompt) {
        reBack();
        return;
    }
    ScreenNavigator::addLayerToRunningScene(prompt);
    if (pendingAction_ == kMenu) challenge ? prompt->challengeGateOut() : prompt->isBack();
    else challenge ? prompt->challengeGateReplay() : prompt->isReplay();
}

// Handles the end of both sequences. After "chuxian" it just unlocks the menu; after "xiaoshi" it
// locks it again before acting, so the menu cannot be pressed under a layer that carryOut() opens.
void PauseLayer::doAnimationCompleted() {
    setIsDoAction(false);
    if (!animationManager_ || animationManager_->getLastCompletedSequenceName() != "xiaoshi") return;
    setIsDoAction(true);
    if (!leaving_) carryOut();
}

void PauseLayer::carryOut() {
    switch (pendingAction_) {
    case kContinue:
        // The pause flag and the game's block are lifted first; removal comes last because it may
        // release this layer.
        Player::getInstance()->setGameLayerIsPause(false);
        if (GameControl* game = game_.get()) game->setBackGround(false);
        ScreenNavigator::removeLayerToRunningScene(this);
        break;
    case kShop:
        if (ScreenLayer* shop = ScreenNavigator::build(ScreenType::Shop,
                                                       {.owner = this, .ownerType = ScreenType::Pause})) {
            // Hidden only after the shop was built, so a failed build leaves the layer visible for
            // reBack().
            setVisible(false);
            ScreenNavigator::addLayerToRunningScene(shop);
        } else {
            reBack();
        }
        break;
    case kMenu:
    case kReplay: askOrReplay(); break;
    case kSet:
        if (ScreenLayer* settings = ScreenNavigator::build(ScreenType::Setting,
                                                           {.owner = this, .ownerType = ScreenType::Pause}))
            ScreenNavigator::addLayerToRunningScene(settings);
        else reBack();
        break;
    case kHelp:
        if (ScreenLayer* help = ScreenNavigator::build(ScreenType::Halp,
                                                       {.owner = this, .ownerType = ScreenType::Pause}))
            ScreenNavigator::addLayerToRunningScene(help);
        else reBack();
        break;
    default: break;
    }
}

} // namespace qh
