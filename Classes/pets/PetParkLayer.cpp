/*
 * Runs the pet park screen. The first onEnter builds the pets, the info panel and the counters and
 * starts the frame tick; a touch that begins and ends on one pet selects it, and the button
 * handlers then act on that selection. Hearts, food and gates are kept in Player, and the labels
 * are rebuilt from there after a change. While a prompt, notice or payment layer is up,
 * setBackGround(true, ...) dims and blocks the park and stops the tick, so every way out of such a
 * layer has to end in setBackGround(false, ...).
 */
#include "Classes/pets/PetParkLayer.h"

#include <cmath>

#include "Classes/pets/Pet.h"
#include "Classes/pets/PetManager.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/PropId.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/actions/CallFunc.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/ArmatureDataManager.h"

namespace qh {

namespace {

constexpr int kMeatPayId = 6;
// Marks passed to setBackGround to say which confirmed answer to carry out; any other mark changes
// only the dimming.
constexpr int kMarkCheer = 1;
constexpr int kMarkBuyMeat = 2;
constexpr int kNoSubType = 0;
/// What each feed and the lesson give: hearts, and the particles they rise as (0 notes, else hearts).
constexpr int kRiceHearts = 1, kRiceParticles = 1;
constexpr int kMeatHearts = 3, kMeatParticles = 2;
constexpr int kTeachHearts = 3, kTeachParticles = 0;

constexpr const char* kHeartDigits = asset::picture<"pets/pet_aixinshuzi.png">();
constexpr int kHeartDigitWidth = 15, kHeartDigitHeight = 19;
constexpr const char* kCountDigits = asset::picture<"heros/h_yuanbaoshuzi.png">();
constexpr int kCountDigitWidth = 18, kCountDigitHeight = 26;

// The three pictures of the info panel for each pet element.
struct KindPictures {
    int element;
    const char* name;
    const char* text;
    const char* skill;
};
constexpr KindPictures kKindPictures[] = {
    {1, asset::picture<"pets/pet_jingxi.png">(), asset::picture<"pets/pet_jingxi1.png">(),
     asset::picture<"pets/pet_zhuagou.png">()},
    {3, asset::picture<"pets/pet_linggan.png">(), asset::picture<"pets/pet_linggan1.png">(),
     asset::picture<"pets/pet_shangxia.png">()},
    {4, asset::picture<"pets/pet_yumian.png">(), asset::picture<"pets/pet_yumian1.png">(),
     asset::picture<"pets/pet_huangjin.png">()},
    {5, asset::picture<"pets/pet_niu.png">(), asset::picture<"pets/pet_niu1.png">(),
     asset::picture<"pets/pet_baisu.png">()},
};

// The element is searched for, not used as an index, because the ids have a gap at 2; null means
// there are no pictures for it.
const KindPictures* kindPicturesOf(int element) {
    for (const KindPictures& kind : kKindPictures) {
        if (kind.element == element) return &kind;
    }
    return nullptr;
}

// The park's buttons and the handler each one calls, in the layout's binding order.
struct Button {
    const char* selector;
    void (PetParkLayer::*handler)(Ref*);
};
constexpr Button kButtons[] = {
    {"OnBack", &PetParkLayer::onMenuItemBackClicked},    {"OnPlus1", &PetParkLayer::onMenuItemPlus1Clicked},
    {"OnPlus2", &PetParkLayer::onMenuItemPlus2Clicked},  {"OnCheer", &PetParkLayer::onMenuItemCheerClicked},
    {"OnTeach", &PetParkLayer::onMenuItemTeachClicked},  {"OnDevelop", &PetParkLayer::onMenuItemDevelopClicked},
    {"OnSpecial", &PetParkLayer::onMenuItemMeatClicked}, {"OnCommon", &PetParkLayer::onMenuItemRiceClicked},
    {"OnQuit", &PetParkLayer::onMenuItemQuitClicked},    {"OnHelp", &PetParkLayer::onMenuItemHelpClicked},
};

LabelAtlas* makeLabel(int value, const char* strip, int width, int height) {
    // The strip's first cell is '0' and the cells follow in digit order, so only values of zero
    // and above can be drawn.
    return LabelAtlas::create(std::to_string(value), strip, width, height, '0');
}

} // namespace

// Only ever reached through the loading screen, the park never starts itself.
PetParkLayer::PetParkLayer()
    : ScreenLayer({.enter = EnterRule::ReportIfAny, .hide = HideRule::UntilStarted, .builtBlocked = true}) {}

PetParkLayer::~PetParkLayer() {
    Log::debug("PetParkLayer : ~PetParkLayer");
    // The park's children are released after this destructor, and the pictures they hold with them;
    // the purge waits for that. The screen that follows was built before the park went, so what it
    // shows is held and stays cached.
    Director::getInstance().runAfterRelease([] {
        ArmatureDataManager::shared().removeAll();
        SpriteFrameCache::shared().removeUnusedSpriteFrames();
        TextureCache::shared().removeUnusedTextures();
    });
}

MenuItem::Callback PetParkLayer::resolveMenuSelector(const std::string& name) {
    for (const Button& button : kButtons) {
        // The handler pointer is copied into the callback, but the layer is held as a bare this,
        // so the callback must not be called after the layer is gone. An unknown name gives an
        // empty callback.
        if (name == button.selector) return [this, handler = button.handler](Ref* sender) { (this->*handler)(sender); };
    }
    return {};
}

std::function<void()> PetParkLayer::resolveCallback(const std::string& name) {
    if (name == "calXiaoShiFinish") return [this] { calXiaoShiFinish(); };
    return {};
}

void PetParkLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManager(manager);
    hideNodeByTags({kMenuTag, kHiddenItem});
}

void PetParkLayer::setForwardLayer(ScreenLayer* owner, int type) {
    forwardLayer_ = owner;
    forwardType_ = type;
}

void PetParkLayer::onEnter() {
    Log::debug("PetParkLayer::onEnter");
    ScreenLayer::onEnter();
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playOtherBackGround();
    // -1 means no pet for both indices; selectedPet gives null until a touch selects one.
    touchIndex_ = -1;
    selectedIndex_ = -1;
    Global::getInstance()->initCurrGameLayerLoadDynamicTarget();
    if (!pets_.empty()) return; // entered once already: everything is built

    if (Sprite* background = Sprite::create(asset::picture<"pets/pet_beijing.png">())) {
        background->setAnchorPoint({0, 0});
        background->setPosition({0, 0});
        addChild(background, -999);
    }
    if (Node* menu = getChildByTag(kMenuTag)) menu->setLocalZOrder(999);
    petArea_ = Rect(200, 100, 400, 200);
    // The number passed here is ignored; both counters read the profile themselves.
    setRiceNum(0);
    setMeetNum(0);

    PetManager manager;
    const int cheering = Player::getInstance()->getSelectPet();
    for (int element : kPetElements) {
        Pet* pet = manager.getPetByElementId(element);
        if (!pet) continue;
        pets_.emplace_back(pet);
        addChild(pet);
        // Places are counted by the pets made, not by the elements tried, so an element without a
        // pet leaves no gap. With the area above the first pet stands at x 180, the second at 350
        // and the third at 520, all at y 250.
        const float n = static_cast<float>(pets_.size());
        pet->setPosition({petArea_.minX() - 20 + 170 * (n - 1), petArea_.midY() * 5 / 4});
        if (element == cheering) cheeringPet_ = pet;
    }
    // Fills the panel with the first element's data although no pet is selected yet, so the panel
    // is not empty when the park appears.
    initCurrSelectPet();
    for (int tag : {kRiceNodeTag, kMeatNodeTag}) {
        if (Node* node = getChildByTag(tag)) node->setLocalZOrder(998);
    }

    setTouchEnabled(true);
    setKeypadEnabled(true);
    schedule([this](float dt) { doAction(dt); }, "PetParkLayer::doAction");
}

// The constructor asks for a blocked layer and the handlers return while it is blocked; lifting
// the block here is what lets the buttons and touches work.
void PetParkLayer::startSelf() {
    showAsStarted();
    blockInput(false);
    run("chuxian");
}

bool PetParkLayer::setBackGround(bool show, int mark, bool confirmed) {
    // The block is changed before the confirmed answer is carried out: the meat purchase below
    // goes through a button handler that does nothing while the park is blocked. That handler then
    // dims the park again for its own layer.
    dimAndBlock(show);
    busy_ = show;
    if (!confirmed) return true;
    if (mark == kMarkCheer) {
        Pet* pet = selectedPet();
        if (!pet) return true;
        // The old badge goes off before the new one comes on. Each change saves the cheering
        // element, or -1 when a badge is taken away, so the opposite order would leave -1 in the
        // profile. It also works when both are the same pet.
        if (Pet* previous = cheeringPet_.get()) previous->setIsCheer(false);
        cheeringPet_ = pet;
        pet->setIsCheer(true);
        setItemVisible(kQuitItem, true);
        setItemVisible(kCheerItem, false);
    } else if (mark == kMarkBuyMeat) {
        onMenuItemPlus2Clicked(nullptr);
    }
    return true;
}

// Staying only lifts the dimming; leaving lifts it too and then goes to the main screen through
// the loading screen.
bool PetParkLayer::reBackBackClicked(bool leave) {
    setBackGround(false, 0, false);
    if (!leave) return true;
    changeScreenThroughLoading(ScreenType::Main);
    return true;
}

// The owner is told only when the park was opened from the main screen. Removing the layer comes
// last, so no member is used after it.
void PetParkLayer::calXiaoShiFinish() {
    if (forwardType_ == ScreenType::Main) {
        if (ScreenLayer* owner = forwardLayer_.get()) owner->reBack();
    }
    ScreenNavigator::removeLayerToRunningScene(this);
}

// -- per frame

void PetParkLayer::doAction(float dt) {
    // While a prompt is open the pets receive no time, so a waiting hatch or growth stands still
    // and goes on afterwards.
    if (busy_) return;
    if (checkingGates_) {
        // One gate is checked per frame and the pets wait meanwhile: with three gates, three
        // frames check and a fourth ends the sweep. If a gate opens its prompt, busy_ holds the
        // sweep, which then goes on with the next gate because the index has already moved on.
        if (gateCheckIndex_ < static_cast<int>(hideGateIds.size())) {
            checkHideGateOpen(hideGateIds[gateCheckIndex_]);
            ++gateCheckIndex_;
        } else {
            gateCheckIndex_ = 0;
            checkingGates_ = false;
        }
        return;
    }
    for (const RefPtr<Pet>& pet : pets_) {
        const int result = pet->doAction(dt);
        // Grown pets can complete the set of full hearts that a hidden gate asks for, so the sweep
        // starts again from the first gate. The remaining pets still get their tick in this frame.
        if (result == Pet::kGrewUp) {
            checkingGates_ = true;
            gateCheckIndex_ = 0;
        } else if (result == Pet::kHatched) {
            // The buttons are those of the selected pet, which need not be the one that hatched.
            showItemsForStage(selectedPet());
        }
    }
}

void PetParkLayer::checkHideGateOpen(int gate) {
    Player& player = *Player::getInstance();
    // The gate numbered one lower has to be open with a lever status other than 0 before this one
    // is considered; for gate 5 that is gate 4.
    if (!player.getGateOpenStatusByGateId(gate - 1) || player.getGateLeverStatusByGateId(gate - 1) == 0) return;
    std::vector<int> elements;
    if (Global::getInstance()->getPetElementIdByHideGateId(gate, elements) == 0) return;
    for (int element : elements) {
        // One listed element short of its full hearts is enough to keep the gate shut.
        if (player.getPetHeart(element) < Global::getPetHeartFull(element)) return;
    }
    if (PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(
            ScreenType::Prompt, {.owner = this, .ownerType = ScreenType::PetPark})) {
        setBackGround(true, 0, false);
        ScreenNavigator::addLayerToRunningScene(prompt);
        prompt->addNewHideGate(gate);
    }
    // The gate is opened in the profile even if the prompt could not be built; the prompt only
    // announces it.
    player.setGateOpenStatusByGateId(gate, true);
}

void PetParkLayer::updateTeach() {
    const int today = DateManger::currentDayStamp();
    Player& player = *Player::getInstance();
    // Lessons are renewed once per day stamp. With 100 stored, 100 or 99 changes nothing and 101
    // renews, so setting the clock back gives no extra lesson.
    if (player.getPetDay() >= today) return;
    SaveBatch batch("PetParkLayer::updateTeach");
    player.setPetDay(today);
    // Every element slot is renewed, including those without a pet in the park.
    for (int element = 0; element < Player::kPetElementCount; ++element) player.setPetTeach(element, true);
}

// -- touches and keys

void PetParkLayer::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchBegin_ = touches.front()->getLocation();
    // The state of the last touch is cleared before the block is tested, so a touch that starts
    // while the park is blocked cannot select a pet when it ends.
    touchIndex_ = -1;
    touchHit_ = false;
    touchMoved_ = false;
    if (isBlocked()) return;
    // The selected pet is skipped, so tapping it again does not replay its selection.
    touchIndex_ = hitPet(touchBegin_, true);
    touchHit_ = touchIndex_ != -1;
    Log::debug("begin touchIndex=%d", touchIndex_);
}

// A move alone does not cancel the tap; onTouchesEnded uses the flag together with the sideways
// distance.
void PetParkLayer::onTouchesMoved(const std::vector<Touch*>&) { touchMoved_ = true; }

void PetParkLayer::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchEnd_ = touches.front()->getLocation();
    if (isBlocked()) {
        touchHit_ = false;
    } else if (!touchHit_) {
        Log::debug("end waimian");
    } else if (touchMoved_ && std::fabs(touchEnd_.x - touchBegin_.x) > kMostSidewaysMove) {
        Log::debug("end meijizhong");
    } else if (touchIndex_ >= 0 && touchIndex_ < static_cast<int>(pets_.size()) &&
               Global::isInRect(hitRectOf(*pets_[touchIndex_]), touchEnd_.x, touchEnd_.y)) {
        selectPet(touchIndex_);
        Log::debug("end chenggong");
    } else {
        Log::debug("end meizhong2");
    }
    touchMoved_ = false;
}

// The key code is ignored: any released key acts as the back button, unless the park is blocked.
bool PetParkLayer::onKeyReleased(KeyCode) {
    if (isBlocked()) return false;
    onMenuItemBackClicked(nullptr);
    return true;
}

Rect PetParkLayer::hitRectOf(const Pet& pet) {
    const Vec2 at = pet.getPosition();
    // The box is centred on the pet's position: a pet at (180, 250) with a hit size of 100 by 120
    // gets the lower left corner (130, 190).
    return Rect(at.x - pet.getWidth() / 2, at.y - pet.getHeight() / 2, pet.getWidth(), pet.getHeight());
}

int PetParkLayer::hitPet(Vec2 point, bool skipSelected) const {
    for (int i = 0; i < static_cast<int>(pets_.size()); ++i) {
        if (skipSelected && i == selectedIndex_) continue;
        // Where boxes overlap, the pet built earlier wins.
        if (Global::isInRect(hitRectOf(*pets_[i]), point.x, point.y)) return i;
    }
    return -1;
}

void PetParkLayer::selectPet(int index) {
    click();
    // The old pet is deselected before selectedIndex_ changes, because selectedPet looks it up by
    // that index. The new index must be a valid one: the pet it names is used below without a null
    // check.
    if (Pet* previous = selectedPet()) previous->setBeSelected(false);
    updateTeach();
    selectedIndex_ = index;
    Pet* pet = selectedPet();
    pet->setBeSelected(true);
    showItemsForStage(pet);
    run("dianji");
    setCurrSelectPet(index);
}

void PetParkLayer::showItemsForStage(const Pet* pet) {
    // No pet counts as an egg, and both hide all three buttons. A young pet shows only the develop
    // button, a grown one either quit or cheer according to its badge.
    const int stage = pet ? pet->getLifeStatus() : Pet::kEgg;
    const bool grown = pet && stage == Pet::kGrown;
    setItemVisible(kQuitItem, grown && pet->getIsCheer());
    setItemVisible(kCheerItem, grown && !pet->getIsCheer());
    setItemVisible(kDevelopItem, pet && stage == Pet::kYoung);
}

// -- buttons

void PetParkLayer::onMenuItemBackClicked(Ref*) {
    if (isBlocked()) return;
    click();
    openPrompt(&PromptLayer::isBack);
}

void PetParkLayer::onMenuItemPlus1Clicked(Ref*) {
    if (isBlocked()) return;
    click();
}

void PetParkLayer::onMenuItemPlus2Clicked(Ref*) {
    if (isBlocked()) return;
    click();
    setBackGround(true, 0, false);
    // The limit is tested against the stock before the purchase, so a stock exactly at
    // kMostMeatToBuy may still buy.
    if (Player::getInstance()->getPropNum(PropId::kMeat) > PropId::kMostMeatToBuy) {
        openNotice(InterimPromptLayer::kFoodFull);
        return;
    }
    PayInfoLayer* pay = ScreenNavigator::buildAs<PayInfoLayer>(ScreenType::PayInfo,
                                                               {.owner = this, .ownerType = ScreenType::PetPark});
    if (!pay) {
        // No payment layer will report back, so the dimming has to be lifted here or the park
        // would stay blocked.
        setBackGround(false, 0, false);
        return;
    }
    // The payment may answer after the park has gone; the weak reference turns such a late answer
    // into nothing.
    WeakRef<PetParkLayer> self(this);
    pay->costById(kMeatPayId, CallFunc::create([self] {
                      if (PetParkLayer* park = self.get()) park->onMenuItemPaySuccess();
                  }),
                  CallFunc::create([self] {
                      if (PetParkLayer* park = self.get()) park->onMenuItemPayFailed();
                  }));
    ScreenNavigator::addLayerToRunningScene(pay);
}

void PetParkLayer::onMenuItemPaySuccess() {
    SoundEffect::play(SoundEffect::kBought);
    // The award is booked before setMeetNum, which reads the new stock from the profile. The park
    // stays dimmed until the notice that follows is closed.
    Global::getInstance()->getPayAwardByPayId(kMeatPayId);
    setMeetNum(0);
    openNotice(InterimPromptLayer::kBought);
}

void PetParkLayer::onMenuItemPayFailed() {
    SoundEffect::play(SoundEffect::kRefused);
    setBackGround(false, 0, false);
}

void PetParkLayer::onMenuItemCheerClicked(Ref*) {
    if (isBlocked()) return;
    click();
    openPrompt(&PromptLayer::isCheer);
}

void PetParkLayer::onMenuItemQuitClicked(Ref*) {
    if (isBlocked()) return;
    click();
    // Works on the cheering pet, not on the selection; showItemsForStage offers the quit button
    // only when the selected pet is cheering.
    Pet* cheering = cheeringPet_.get();
    if (!cheering) return;
    cheering->setIsCheer(false);
    setItemVisible(kQuitItem, false);
    setItemVisible(kCheerItem, true);
}

void PetParkLayer::onMenuItemHelpClicked(Ref*) {
    if (isBlocked()) return;
    click();
    openPrompt(&PromptLayer::petParkInformation);
}

void PetParkLayer::onMenuItemDevelopClicked(Ref*) {
    if (isBlocked()) return;
    // Nothing is replayed while the develop sequence is the last one finished. Selecting a pet
    // runs another sequence, after which the button works again.
    if (animationManager_ && animationManager_->getLastCompletedSequenceName() == "dianji2") return;
    click();
    Pet* pet = selectedPet();
    if (!pet) return;
    setTeachPictures(Player::getInstance()->getPetTeach(pet->getElementId()));
    setItemVisible(kRiceItem, true);
    setItemVisible(kMeatItem, true);
    run("dianji2");
}

void PetParkLayer::onMenuItemTeachClicked(Ref*) {
    if (isBlocked()) return;
    click();
    Pet* pet = selectedPet();
    if (!pet) return;
    Player& player = *Player::getInstance();
    const int element = pet->getElementId();
    // Both conditions are tested before the lesson is marked as used, so a refused lesson is still
    // there later in the day.
    if (!player.getPetTeach(element) || !selectedPetTakesHearts()) return;
    player.setPetTeach(element, false);
    setTeachPictures(false);
    afterHearts(pet->addHeart(kTeachHearts, kTeachParticles));
}

void PetParkLayer::onMenuItemMeatClicked(Ref*) { feed(PropId::kMeat); }
void PetParkLayer::onMenuItemRiceClicked(Ref*) { feed(PropId::kRice); }

void PetParkLayer::feed(int propId) {
    if (isBlocked()) return;
    click();
    Pet* pet = selectedPet();
    if (!pet) return;
    Player& player = *Player::getInstance();
    // The stock is tested before the pet: without food the prompt opens even when the selected pet
    // could not take hearts.
    if (player.getPropNum(propId) < 1) {
        openPrompt(&PromptLayer::specailFood);
        return;
    }
    if (!selectedPetTakesHearts()) return;
    // The food is spent only once the pet is known to take hearts. The counter is redrawn after
    // the deduction because it reads the stock from the profile.
    player.appendPropNum(propId, -1);
    player.savePropNum(propId);
    if (propId == PropId::kMeat) setMeetNum(0);
    else setRiceNum(0);
    const bool meat = propId == PropId::kMeat;
    afterHearts(pet->addHeart(meat ? kMeatHearts : kRiceHearts, meat ? kMeatParticles : kRiceParticles));
}

void PetParkLayer::afterHearts(bool grown) {
    // The cheer button is shown here because the tick that reports kGrewUp only starts the gate
    // sweep and does not refresh the buttons.
    if (grown) {
        run("dianji3");
        setItemVisible(kCheerItem, true);
    }
    if (Pet* pet = selectedPet()) setCurrHeart(pet->getElementId());
}

Pet* PetParkLayer::getCheeringPet() const { return cheeringPet_.get(); }

Pet* PetParkLayer::selectedPet() const {
    // Covers -1 as well as a park without pets.
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(pets_.size())) return nullptr;
    return pets_[selectedIndex_].get();
}

// An egg has no hearts to take and a grown pet is full: feeding or teaching either would change
// the profile of a pet that cannot grow by it.
bool PetParkLayer::selectedPetTakesHearts() const {
    const Pet* pet = selectedPet();
    if (!pet || pet->getLifeStatus() != Pet::kYoung) return false;
    const int element = pet->getElementId();
    // The stage alone is not enough: a pet whose hearts have just become full still counts as
    // young until its stage changes.
    return Player::getInstance()->getPetHeart(element) < Global::getPetHeartFull(element);
}

void PetParkLayer::openPrompt(void (PromptLayer::*kind)()) {
    PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                {.owner = this, .ownerType = ScreenType::PetPark});
    // Nothing has been dimmed yet, so a prompt that cannot be built leaves the park usable.
    if (!prompt) return;
    setBackGround(true, 0, false);
    ScreenNavigator::addLayerToRunningScene(prompt);
    (prompt->*kind)();
}

// The park is dimmed already; the notice's end lifts it.
void PetParkLayer::openNotice(int kind) {
    InterimPromptLayer* notice = ScreenNavigator::buildAs<InterimPromptLayer>(
        ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::PetPark});
    if (!notice) {
        setBackGround(false, 0, false);
        return;
    }
    notice->doPromptByType(kind);
    notice->setPromptType2(kNoSubType);
    ScreenNavigator::addLayerToRunningScene(notice);
}

void PetParkLayer::run(const char* sequence) {
    // Without an animation manager the sequence is skipped and the calling handler carries on with
    // its other work.
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(sequence);
}

void PetParkLayer::click() const { SoundEffect::play(SoundEffect::kClick); }

Node* PetParkLayer::menuItem(int tag) const {
    Node* menu = getChildByTag(kMenuTag);
    // A missing menu or item gives null, which setItemVisible and setTeachPictures ignore.
    return menu ? menu->getChildByTag(tag) : nullptr;
}

void PetParkLayer::setItemVisible(int tag, bool visible) const {
    if (Node* item = menuItem(tag)) item->setVisible(visible);
}

void PetParkLayer::setTeachPictures(bool mayTeach) const {
    auto* teach = dynamic_cast<MenuItemImage*>(menuItem(kTeachItem));
    if (!teach) return;
    // With no lesson left all three states show the same picture, so pressing the button changes
    // nothing on it.
    teach->setNormalSpriteFile(mayTeach ? asset::picture<"pets/pet_jiao1.png">()
                                        : asset::picture<"pets/pet_jiao3.png">());
    const char* pressed = mayTeach ? asset::picture<"pets/pet_jiao2.png">() : asset::picture<"pets/pet_jiao3.png">();
    teach->setSelectedSpriteFile(pressed);
    teach->setDisabledSpriteFile(pressed);
}

// -- info panel and counters

Node* PetParkLayer::panel() const { return getChildByTag(kPanelTag); }

namespace {
// The panel's rows, measured from the lower left corner of its board picture: an upper row with the
// kind's name, the hearts and the traits title, a lower row with the kind's words and its skill.
constexpr float kUpperRow = 120, kLowerRow = 55;
constexpr float kMargin = 30, kHeartsAt = 330, kTraitsAt = 480, kGap = 6;

/// Puts the node with its left edge at x and its middle on the row, whatever its anchor.
float placeLeftAt(Node* node, float x, float rowY) {
    // A missing node takes no width, so the next one starts at the same x plus the gap.
    if (!node) return x;
    const Size size = node->getContentSize();
    const Vec2 anchor = node->getAnchorPoint();
    const float sx = node->getScaleX(), sy = node->getScaleY();
    // Undoes the anchor so that x is the left edge. For a node 100 wide and 20 high at scale 1 and
    // x 30, a centred anchor gives position 80 on the row itself, an anchor of (0, 0) gives 30 and
    // 10 below the row; both return 130.
    node->setPosition(x + anchor.x * size.width * sx, rowY + (anchor.y - 0.5f) * size.height * sy);
    return x + size.width * sx;
}
} // namespace

Rect PetParkLayer::boardBox() const {
    Node* info = panel();
    if (!info) return {};
    // The board is the panel's first picture; without one the panel's own origin stands for it.
    for (Node* child : info->getChildren()) {
        // Children are searched in order, and the park adds its own pictures to this same panel,
        // so the board has to stay ahead of them.
        if (auto* board = dynamic_cast<Sprite*>(child)) return board->getBoundingBox();
    }
    return {};
}

void PetParkLayer::layOutPanel() {
    const Rect board = boardBox();
    const float left = board.origin.x, bottom = board.origin.y;
    const float upper = bottom + kUpperRow, lower = bottom + kLowerRow;
    placeLeftAt(kindName_.get(), left + kMargin, upper);
    placeLeftAt(kindText_.get(), left + kMargin, lower);
    // The heart row is chained: each piece starts where the one before ended plus the gap. With
    // the board's left edge at 0 and an icon 20 wide, the icon starts at 330 and the number at
    // 356, so a longer number pushes the slash and the full count to the right.
    float x = placeLeftAt(heartIcon_.get(), left + kHeartsAt, upper) + kGap;
    x = placeLeftAt(heartLabel_.get(), x, upper) + kGap;
    x = placeLeftAt(slash_.get(), x, upper) + kGap;
    placeLeftAt(fullLabel_.get(), x, upper);
    placeLeftAt(attributeTitle_.get(), left + kTraitsAt, upper);
    placeLeftAt(kindSkill_.get(), left + kTraitsAt, lower);
}

void PetParkLayer::initCurrSelectPet() {
    glow_ = Sprite::create(asset::picture<"pets/pet_guang.png">());
    if (glow_) {
        // One below the food counters at 998 and two below the menu at 999, so the glow never
        // covers them.
        addChild(glow_.get(), 997);
        glow_->setVisible(false);
    }
    Node* info = panel();
    if (!info) return;
    // These three pictures are the same for every kind, so they are made once; showKind replaces
    // only the pieces that differ.
    heartIcon_ = Sprite::create(asset::picture<"pets/pet_aixin.png">());
    slash_ = Sprite::create(asset::picture<"pets/pet_xiexian.png">());
    attributeTitle_ = Sprite::create(asset::picture<"pets/pet_shuxing.png">());
    for (Sprite* sprite : {heartIcon_.get(), slash_.get(), attributeTitle_.get()}) {
        if (sprite) info->addChild(sprite);
    }
    showKind(kPetElements.front());
}

void PetParkLayer::setCurrSelectPet(int index) {
    const Pet& pet = *pets_[index];
    if (glow_) {
        glow_->setVisible(true);
        // With a centred anchor this puts the glow's top edge at 480 whatever its height: a glow
        // 300 high is centred at 330.
        glow_->setPosition({pet.getPosition().x, 480 - glow_->getContentSize().height / 2});
    }
    showKind(pet.getElementId());
}

void PetParkLayer::showKind(int element) {
    Node* info = panel();
    if (!info) return;
    // The old pieces leave the panel before the members are overwritten, since these members are
    // how the layer finds them again.
    for (Node* old : {static_cast<Node*>(kindName_.get()), static_cast<Node*>(kindText_.get()),
                      static_cast<Node*>(fullLabel_.get()), static_cast<Node*>(kindSkill_.get())}) {
        if (old) info->removeChild(old, true);
    }
    showKindPictures(element);
    fullLabel_ = makeLabel(Global::getPetHeartFull(element), kHeartDigits, kHeartDigitWidth, kHeartDigitHeight);
    if (fullLabel_) info->addChild(fullLabel_.get());
    // Comes last because it also lays out the panel, which needs the new pieces and their sizes.
    setCurrHeart(element);
}

void PetParkLayer::showKindPictures(int element) {
    const KindPictures* kind = kindPicturesOf(element);
    Node* info = panel();
    if (!kind || !info) return;
    kindName_ = Sprite::create(kind->name);
    kindText_ = Sprite::create(kind->text);
    kindSkill_ = Sprite::create(kind->skill);
    for (Sprite* sprite : {kindName_.get(), kindText_.get(), kindSkill_.get()}) {
        if (sprite) info->addChild(sprite);
    }
}

void PetParkLayer::setCurrHeart(int element) {
    Node* info = panel();
    if (!info) return;
    // The number is replaced by a new label, and its width may change with it, for example from 9
    // to 10; that is why the whole panel is laid out again below.
    if (heartLabel_) info->removeChild(heartLabel_.get(), true);
    heartLabel_ = makeLabel(Player::getInstance()->getPetHeart(element), kHeartDigits, kHeartDigitWidth,
                            kHeartDigitHeight);
    if (heartLabel_) info->addChild(heartLabel_.get());
    layOutPanel();
}

// The argument is not used: the count shown is always the profile's, so callers change the stock
// first and then call this.
void PetParkLayer::setRiceNum(int) {
    replaceCounter(riceLabel_, kRiceNodeTag, Player::getInstance()->getPropNum(PropId::kRice), 12);
}

void PetParkLayer::setMeetNum(int) {
    replaceCounter(meatLabel_, kMeatNodeTag, Player::getInstance()->getPropNum(PropId::kMeat), 10);
}

void PetParkLayer::replaceCounter(RefPtr<LabelAtlas>& label, int tag, int value, float y) {
    Node* holder = getChildByTag(tag);
    if (!holder) return;
    // The old label is taken off the holder while the reference still points to it; after the next
    // assignment it could no longer be reached from here.
    if (label) label->removeFromParentAndCleanup(true);
    label = makeLabel(value, kCountDigits, kCountDigitWidth, kCountDigitHeight);
    if (!label) return;
    // Moves the label 10 to the left for each digit counted by digitsAfterFirst, so that longer
    // numbers stay near the middle of their place: a result of 0 gives x 87, 1 gives 77 and 2
    // gives 67.
    label->setPosition({87.0f - 10 * digitsAfterFirst(value), y});
    holder->addChild(label.get());
}

} // namespace qh
