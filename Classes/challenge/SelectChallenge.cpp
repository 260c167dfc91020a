/*
 * Runs a picture carousel whose state is ringIndex_. A swipe refills the slots from the current
 * index, moves the index by one and starts a layout sequence; update then copies each slot node's
 * moving position and scale to the captions and pictures. Swipes and keys count while busy_ is
 * false and no overlay blocks the screen: onEnter sets busy_, startSelf clears it, and a paid
 * start sets it again. An overlay is built first and the screen dimmed only if that worked,
 * because a failed build would leave nothing to lift the dimming.
 */
#include "Classes/challenge/SelectChallenge.h"

#include <string>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Carousel.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/ScreenType.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/Swipe.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr int kIngots = 1;

// One ring entry. The type is used both to look up the fee and to start the run, so it has to
// agree with the caption's factor.
struct Card {
    const char* picture;
    const char* caption;
    int type;
};
// Two passes through the three types; a caption carries its type's ingot factor.
constexpr Card kRing[SelectChallenge::kCards] = {
    {asset::picture<"challenge/cha_lanse.png">(), asset::picture<"challenge/cha_5.png">(), 2},
    {asset::picture<"challenge/cha_jinse.png">(), asset::picture<"challenge/cha_10.png">(), 3},
    {asset::picture<"challenge/cha_huise.png">(), asset::picture<"challenge/cha_1.png">(), 1},
    {asset::picture<"challenge/cha_lanse.png">(), asset::picture<"challenge/cha_5.png">(), 2},
    {asset::picture<"challenge/cha_jinse.png">(), asset::picture<"challenge/cha_10.png">(), 3},
    {asset::picture<"challenge/cha_huise.png">(), asset::picture<"challenge/cha_1.png">(), 1},
};
constexpr const char* kFrame = asset::picture<"challenge/cha_kuang.png">();
constexpr const char* kPageDot = asset::picture<"bigLevel/l_dian2.png">();
constexpr const char* kCurrentPageDot = asset::picture<"bigLevel/l_dian1.png">();
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kGrey{60, 60, 60};
constexpr int kTopZ = 998;

} // namespace

SelectChallenge::SelectChallenge()
    : ScreenLayer({.enter = EnterRule::ReportOrStart,
                   .hide = HideRule::UntilStartedBehindLoading,
                   .showWithoutLoading = true}) {}

SelectChallenge::~SelectChallenge() { Log::debug("SelectChallenge::~SelectChallenge"); }

void SelectChallenge::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    hideNodeByTags({kMenuTag, kHiddenButtonTag});
}

void SelectChallenge::onEnter() {
    ScreenLayer::onEnter();
    // Stays set until startSelf, so swipes and keys are ignored before the screen has started.
    busy_ = true;
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playOtherBackGround();
    firstLayout_ = true;
    ringIndex_ = 0;
    if (!ingotLabel_) {
        ingotLabel_ = LabelAtlas::create(std::to_string(Player::getInstance()->getPropNum(kIngots)),
                                         asset::picture<"heros/h_yuanbaoshuzi.png">(), 18, 26, '0');
        addChild(ingotLabel_.get(), kTopZ);
    }
    initSprites();
    setNodeBySelectIndex(true);
    Global::getInstance()->setSelectRoleId(Player::getInstance()->getLastRoleSelect());
    scheduleUpdate();
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

void SelectChallenge::initSprites() {
    // pageDot_ is created last, so it also marks that the dots have been added; a later entry must
    // not add them twice.
    if (pageDot_) return;
    for (int i = 0; i < kCards; ++i) {
        cardBacks_[i] = Sprite::create(kRing[i].picture);
        cardCaptions_[i] = Sprite::create(kRing[i].caption);
    }
    for (int i = 0; i < kPages; ++i) {
        pageDots_[i] = Sprite::create(kPageDot);
        pageDots_[i]->setPosition(getPageDotPosition(i));
        addChild(pageDots_[i].get());
    }
    pageDot_ = Sprite::create(kCurrentPageDot);
    addChild(pageDot_.get(), kTopZ);
}

// Pages 0, 1 and 2 lie at x = 370, 400 and 430. The fixed dots and the marker share this rule, so
// they coincide.
Vec2 SelectChallenge::getPageDotPosition(int page) const { return {370.0f + 30.0f * page, 30.0f}; }

// Cards are pictures of their own, one per slot: the ring's two passes share pictures but a
// picture can stand in one slot only.
void SelectChallenge::setNodeBySelectIndex(bool next) {
    for (int i = kSlots - 1; i >= 0; --i) {
        // Replacing a RefPtr does not take a sprite off its parent, so old cards would stay on the
        // slots. Frames are reused and must be detached before they are added again.
        if (slotCards_[i]) slotCards_[i]->removeFromParent();
        if (slotFrames_[i]) slotFrames_[i]->removeFromParent();
        if (slotCaptions_[i]) slotCaptions_[i]->removeFromParent();
    }
    for (int i = 0; i < kSlots; ++i) {
        const int entry = Carousel::slotEntry(ringIndex_, i, next, kCards);
        slotEntries_[i] = entry;
        slotCards_[i] = Sprite::create(kRing[entry].picture);
        slotCaptions_[i] = Sprite::create(kRing[entry].caption);
        if (!slotFrames_[i]) slotFrames_[i] = Sprite::create(kFrame);
        // The slots that end a turn in the centre are white; at the start the centre slot is.
        const bool grey = firstLayout_ ? i % 2 == 0 : i % 2 == 1;
        // On the first layout slots 1 and 3 are white and the others grey; on a turn it is slots 0
        // and 2 that are white.
        for (Sprite* s : {slotCards_[i].get(), slotCaptions_[i].get(), slotFrames_[i].get()})
            s->setColor(grey ? kGrey : kWhite);
        // Slot nodes carry tags 1 to 4, one above the index. The card and frame become children of
        // the slot, while the caption goes on the layer and depends on placeSlots for its
        // position.
        if (Node* slot = getChildByTag(i + 1)) {
            slot->addChild(slotCards_[i].get());
            slot->addChild(slotFrames_[i].get(), 1);
        }
        addChild(slotCaptions_[i].get());
    }
    firstLayout_ = false;
    if (Node* menu = getChildByTag(kMenuTag)) menu->setLocalZOrder(100);
    // Places the new sprites at once, so that no frame is drawn with them at their default
    // position.
    placeSlots();
}

void SelectChallenge::setCurrProp(bool next) {
    // The slots are filled from the old index, because the sequence starts from the old
    // arrangement and slides the cards on. Moving the index first would show them one step too
    // far.
    setNodeBySelectIndex(next);
    ringIndex_ = Carousel::turn(ringIndex_, next, kCards);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(next ? "djxiangzuo" : "djxiangyou");
}

// With ringIndex_ 0 the centre is entry 1, so the type is 3. The index moves when a turn starts,
// so the incoming card counts as selected while it is still sliding.
int SelectChallenge::getSelectedType() const { return kRing[Carousel::centre(ringIndex_, kCards)].type; }

void SelectChallenge::update(float) { placeSlots(); }

// The slot nodes move and scale on the layout's timelines; the cards ride in them and the captions
// follow them on the layer.
void SelectChallenge::placeSlots() {
    for (int i = 0; i < kSlots; ++i) {
        Node* slot = getChildByTag(i + 1);
        if (!slot || !slotCards_[i]) continue;
        const Vec2 at = slot->getPosition();
        const float s = slot->getScaleX();
        slotCaptions_[i]->setPosition(at.x + 2 * s, at.y);
        slotCaptions_[i]->setScale(s);
        for (Sprite* picture : {slotCards_[i].get(), slotFrames_[i].get()}) {
            // The pictures are children of the slot and get its scale a second time, so at s = 0.5
            // a card is drawn a quarter as wide. Its height within the slot is 120 then, and 140
            // at s = 1.
            picture->setPosition(0, 40 * s + 100);
            picture->setScale(s);
        }
    }
    // Both passes of the ring share the dots: index 1 and index 4 both mark page 1.
    if (pageDot_) pageDot_->setPosition(getPageDotPosition(ringIndex_ % kPages));
    Node* anchor = getChildByTag(kIngotAnchorTag);
    if (!ingotLabel_ || !anchor) return;
    // Read on every update, so the count follows a purchase or a charge; the label's text is set
    // only when it differs.
    const int ingots = Player::getInstance()->getPropNum(kIngots);
    const std::string shown = std::to_string(ingots);
    if (ingotLabel_->getString() != shown) ingotLabel_->setString(shown);
    const Vec2 at = anchor->getPosition();
    // Moves the label left by 8 for each digit after the first: 250 is shifted by 16.
    ingotLabel_->setPosition(at.x - 8.0f * (decimalDigits(ingots) - 1), at.y - 13);
}

void SelectChallenge::startSelf() {
    showAsStarted();
    busy_ = false;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("daojuchuxian");
}

void SelectChallenge::doAnimationCompleted() {
    // The end of "rwxiaoshi" starts "daojuchuxian", whose end is the moment for the tutorial. The
    // two turning sequences match neither name, so their ends do nothing here.
    const std::string& name = animationManager_->getLastCompletedSequenceName();
    if (name == "rwxiaoshi") {
        animationManager_->runAnimationsForSequenceNamed("daojuchuxian");
    } else if (name == "daojuchuxian" && Player::getInstance()->getGuideSlipChallenge()) {
        ScreenLayer* guide = ScreenNavigator::build(ScreenType::SlipGuide,
                                                    {.owner = this, .ownerType = ScreenType::SelectChallenge});
        if (!guide) return;
        setBackGround(true);
        ScreenNavigator::addLayerToRunningScene(guide);
    }
}

// -- swipes and keys

bool SelectChallenge::onTouchBegan(Touch& touch) {
    if (isBusy()) return false;
    touchStart_ = touch.getLocation().x;
    moved_ = false;
    return true;
}

void SelectChallenge::onTouchMoved(Touch&) {
    if (!isBusy()) moved_ = true;
}

void SelectChallenge::onTouchEnded(Touch& touch) {
    // Tested again because an overlay may have come up between touch and release.
    if (isBusy()) return;
    // Both heights are passed as 0, so the swipe is judged by its horizontal travel alone.
    const Swipe swipe = swipeOf({touchStart_, 0}, {touch.getLocation().x, 0}, moved_, kSwipeDistance);
    if (swipe != Swipe::None) setCurrProp(swipe == Swipe::ToLeft);
    moved_ = false;
}

bool SelectChallenge::onKeyReleased(KeyCode) {
    if (isBusy()) return false;
    askToLeave();
    return true;
}

// -- buttons

MenuItem::Callback SelectChallenge::resolveMenuSelector(const std::string& name) {
    using Handler = void (SelectChallenge::*)(Ref*);
    Handler handler = nullptr;
    if (name == "OnPlay") handler = &SelectChallenge::onMenuItemPlayClicked;
    if (name == "OnShop") handler = &SelectChallenge::onMenuItemShopClicked;
    if (name == "OnBack") handler = &SelectChallenge::onMenuItemBackClicked;
    if (name == "OnPlus") handler = &SelectChallenge::onMenuItemPlusClicked;
    if (!handler) return {};
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
}

void SelectChallenge::onMenuItemShopClicked(Ref*) {
    if (isBusy()) return;
    SoundEffect::play(SoundEffect::kClick);
    ScreenLayer* shop = ScreenNavigator::build(ScreenType::Shop,
                                               {.owner = this, .ownerType = ScreenType::SelectChallenge});
    if (!shop) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(shop);
}

bool SelectChallenge::reBackWithVisiable() {
    setVisible(true);
    return reBack(0, false);
}

void SelectChallenge::onMenuItemBackClicked(Ref*) {
    if (!isBusy()) askToLeave();
}

void SelectChallenge::askToLeave() {
    // The callers test isBusy; this method does not. The leaving itself is done in
    // reBackBackClicked.
    SoundEffect::play(SoundEffect::kClick);
    auto* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                         {.owner = this, .ownerType = ScreenType::SelectChallenge});
    if (!prompt) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(prompt);
    prompt->isBack();
}

void SelectChallenge::onMenuItemPlusClicked(Ref*) { SoundEffect::play(SoundEffect::kClick); }

bool SelectChallenge::reBackBackClicked(bool leave) {
    setBackGround(false);
    if (!leave) return true;
    changeScreenThroughLoading(ScreenType::Main);
    return true;
}

// A press under an overlay (the notice of a failed charge among them) would charge again or stack a
// second notice; only a press on the idle screen counts.
void SelectChallenge::onMenuItemPlayClicked(Ref*) {
    if (isBusy()) return;
    SoundEffect::play(SoundEffect::kClick);
    if (costChallenge()) return;
    auto* notice = ScreenNavigator::buildAs<InterimPromptLayer>(
        ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::SelectChallenge});
    if (!notice) return;
    setBackGround(true);
    notice->doPromptByType(InterimPromptLayer::kTooFewIngots);
    ScreenNavigator::addLayerToRunningScene(notice);
}

bool SelectChallenge::costChallenge() {
    const int type = getSelectedType();
    const int fee = Global::getChallengCostByChallengeType(type);
    Player* player = Player::getInstance();
    // A balance equal to the fee is enough and ends at 0. The tests come before the first change,
    // so a refusal leaves the ingots and the run state as they were.
    if (fee < 0 || player->getPropNum(kIngots) < fee) return false;
    player->appendPropNum(kIngots, -fee);
    player->savePropNum(kIngots);
    Global* global = Global::getInstance();
    // The run state is set before the screen change, so the shop is built with the new run in
    // place.
    global->setChallengeCountSum(0);
    global->setChallengeLevel(1);
    global->setChallengeTimeLevel(1);
    global->setChallengeLevelType(type);
    global->setChallengeSettled(false);
    // Keeps a second press from charging again while the loading screen takes over.
    busy_ = true;
    // The builder captures nothing from this screen, which may be gone when it runs, and gives the
    // shop no owner, unlike the overlay shop.
    changeScreenThroughLoading(ScreenType::Shop, [](LoadingLayer* loading) -> Layer* {
        return ScreenNavigator::build(ScreenType::Shop, {.ownerType = ScreenType::SelectChallenge, .loading = loading});
    });
    return true;
}

} // namespace qh
