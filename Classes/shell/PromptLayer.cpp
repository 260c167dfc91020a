/*
 * Shows one message box over a screen and passes the player's answer back to that screen. The
 * operation for a kind looks up its row in kKinds, puts title, pictures and digits into holders
 * found by tag in the layout, sets the mark if the row has one, and plays the entrance. Closing or
 * confirming then searches kOffTable or kConfirmTable with the owner's ScreenType and that mark,
 * calls the owner's return, and removes the prompt from the running scene. The owner and the
 * animation manager have to be set before a kind is shown, since the entrance and the answer
 * depend on them. Ids without a picture still give a prompt, with the place of that picture left
 * empty.
 */
#include "Classes/shell/PromptLayer.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/ScreenNavigator.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

#include <optional>

namespace qh {

namespace {

// Name of the sequence in the layout; each kind plays it once, either from fillKind before its
// contents or after them.
constexpr const char* kEntrance = "chuxian";

// Titles.
constexpr const char* kNotOpenYet = asset::picture<"text/i_zanweikaiqi.png">();
constexpr const char* kAttention = asset::picture<"text/i_zhuyi.png">();
constexpr const char* kAward = asset::picture<"text/i_jiangli.png">();
constexpr const char* kCongratulations = asset::picture<"text/i_gongxi3.png">();

// A row of the small lookup tables below. The ids are sparse, so findPicture searches for them
// instead of indexing.
struct IdPicture {
    int id;
    const char* picture;
};

// TipId and target id (static 4001.., moving 5001..) to the message of the tip.
constexpr IdPicture kTipPictures[] = {
    {31, asset::picture<"text/i_baozha.png">()},    {32, asset::picture<"text/i_baoxiang.png">()},
    {33, asset::picture<"text/i_zuanshi.png">()},   {34, asset::picture<"text/i_jiqi.png">()},
    {39, asset::picture<"text/i_kouliang2.png">()}, {40, asset::picture<"text/i_jingxi.png">()},
    {41, asset::picture<"text/i_linggan.png">()},   {42, asset::picture<"text/i_yumian.png">()},
    {43, asset::picture<"text/i_niumo.png">()},     {44, asset::picture<"text/i_xiaoyu.png">()},
    {45, asset::picture<"text/i_xiaoniao.png">()},  {46, asset::picture<"text/i_beike.png">()},
    {47, asset::picture<"text/i_bianfu.png">()},    {48, asset::picture<"text/i_lianhua.png">()},
    {49, asset::picture<"text/i_xingxing.png">()},
};
// Target ids may lack a row although they are valid: 4003 lies within 4001..4017 but finds nothing
// here, so its prompt shows the title with no message and no log entry.
constexpr IdPicture kTargetPictures[] = {
    {4001, asset::picture<"text/i_baozha.png">()},    {4002, asset::picture<"text/i_baoxiang.png">()},
    {4017, asset::picture<"text/i_kouliang2.png">()}, {5002, asset::picture<"text/i_jingxi.png">()},
    {5004, asset::picture<"text/i_linggan.png">()},   {5005, asset::picture<"text/i_yumian.png">()},
    {5006, asset::picture<"text/i_niumo.png">()},     {5007, asset::picture<"text/i_xiaoyu.png">()},
    {5008, asset::picture<"text/i_xiaoniao.png">()},  {5009, asset::picture<"text/i_beike.png">()},
    {5013, asset::picture<"text/i_bianfu.png">()},    {5015, asset::picture<"text/i_lianhua.png">()},
    {5017, asset::picture<"text/i_xingxing.png">()},
};
// PetElementId to the pet's picture; the other elements have no pet.
constexpr IdPicture kPetPictures[] = {
    {1, asset::picture<"petsLayer/pet_jingxi.png">()},
    {3, asset::picture<"petsLayer/pet_linggan.png">()},
    {4, asset::picture<"petsLayer/pet_yumian.png">()},
    {5, asset::picture<"petsLayer/pet_niumo.png">()},
};
// MapId to the numeral of the opened map.
constexpr const char* kMapNumerals[] = {asset::picture<"text/i_er.png">(), asset::picture<"text/i_er.png">(),
                                        asset::picture<"text/i_san.png">(), asset::picture<"text/i_si.png">(),
                                        asset::picture<"text/i_wu.png">()};
// RoleId to its description.
constexpr const char* kRolePictures[] = {asset::picture<"text/i_6.png">(), asset::picture<"text/i_1.png">(),
                                         asset::picture<"text/i_2.png">(), asset::picture<"text/i_3.png">(),
                                         asset::picture<"text/i_4.png">(), asset::picture<"text/i_5.png">()};
// The prop a tutorial stage 2..4 awards.
constexpr const char* kGuideAwardProps[] = {asset::picture<"gam/g_liliang.png">(), asset::picture<"gam/g_zhadan.png">(),
                                            asset::picture<"gam/g_shalou.png">()};

// Linear search that returns the first row with the id. Null means the table has no such row;
// callers must turn it into an empty string before it reaches showKind, because a std::string
// cannot be built from null.
template <size_t N> const char* findPicture(const IdPicture (&table)[N], int id) {
    for (const IdPicture& row : table) {
        if (row.id == id) return row.picture;
    }
    return nullptr;
}

// The bounds doGamingTip checks an unknown tip against. Ids 35..38 lie inside them yet have no row
// in kTipPictures, so being in range does not mean that a message exists.
constexpr int kFirstTipId = 31;
constexpr int kLastTipId = 49;
constexpr int kFirstGuideStage = 1;
constexpr int kLastGuideStage = 7;

} // namespace

// A kind of prompt: its title, whether the confirm button shows, the mark it sets (none: the mark
// stays), its message, and whether the entrance runs before anything is put in (the tutorial
// award's order).
struct PromptKind {
    // The order here is free, because kindOf searches by id and not by position. The tutorial
    // award has three ids for its one operation: unknown stage, prop and ingots.
    enum Id {
        bigGateNotOpen,
        simleGateNotOpen,
        hideGateNotOpen,
        challengeGateNotOpen,
        notOpen,
        addNewRole,
        addNewGate,
        challengeGateOpen,
        challengeGateOut,
        challengeGateReplay,
        specailFood,
        jewelInformation,
        moonLightInformation,
        roleIntruduceById,
        petParkInformation,
        addNewHideGate,
        isCheer,
        isBack,
        drawOpenCost,
        isChallengeShopBack,
        isReplay,
        targetInformationByTargetId,
        miaoZhunXianInformation,
        miaoBuddhaRewardInformation,
        doGuideWin,
        doGuideAward,
        doGuideAwardProp,
        doGuideAwardIngots,
        doGamingTip,
    };
    // One thing of the message, placed in the message holder: a picture of the row's own, or what
    // the kind operation gives (a picture it chooses, or a number shown as digits). An end item
    // closes the message.
    struct Item {
        // End is the default, so the elements of message that a row leaves out close the list by
        // themselves. A row with four items has no End, and the loop in fillKind stops at the end
        // of the array.
        enum What { End, Picture, Given, Number } what = End;
        const char* picture = nullptr;
        Vec2 at;
    };

    Id id;
    const char* title;
    bool confirmShown;
    // An empty optional leaves mark_ as it was, which differs from setting some neutral mark: the
    // hand-back tables then see whatever value it already had.
    std::optional<PromptMark> mark;
    Item message[4];
    bool entranceFirst = false;
};

namespace {

using Kind = PromptKind;

// Shorthand for the rows of kKinds. Positions are relative to the message holder, and the default
// is its origin.
constexpr Kind::Item picture(const char* file, Vec2 at = {}) { return {Kind::Item::Picture, file, at}; }
// Takes the next value the operation passes and treats it as a picture file; number takes one in
// the same way and draws it as digits.
constexpr Kind::Item given(Vec2 at = {}) { return {Kind::Item::Given, nullptr, at}; }
constexpr Kind::Item number(Vec2 at) { return {Kind::Item::Number, nullptr, at}; }

constexpr std::nullopt_t kMarkStays = std::nullopt;

// Given and number items use up the operation's values in the order they stand in the row, so
// reordering them here means reordering the arguments too. In addNewHideGate the number at x 57
// gets the first value (map) and the one at x 100 the second (gate). Trailing fields that are left
// out mean End items and entranceFirst false.
const PromptKind kKinds[] = {
    {Kind::bigGateNotOpen, kNotOpenYet, false, kMarkStays, {picture(asset::picture<"text/i_changjing.png">())}},
    {Kind::simleGateNotOpen, kNotOpenYet, false, kMarkStays, {picture(asset::picture<"text/i_guanka.png">())}},
    // The pets that open the gate follow the message.
    {Kind::hideGateNotOpen,
     kNotOpenYet,
     true,
     kMarkStays,
     {picture(asset::picture<"text/i_yangcheng.png">(), {0, 40}), number({40, 40})}},
    {Kind::challengeGateNotOpen, kNotOpenYet, false, kMarkStays, {picture(asset::picture<"text/i_tiaozhan.png">())}},
    {Kind::notOpen, kAttention, false, kMarkStays, {picture(asset::picture<"text/i_zanweikaifang.png">())}},
    {Kind::addNewRole, kAward, false, kMarkStays, {picture(asset::picture<"text/i_kaiqi1.png">())}},
    {Kind::addNewGate,
     kCongratulations,
     false,
     kMarkStays,
     {picture(asset::picture<"text/i_dikaiqi.png">()), given({-55, 0})}},
    {Kind::challengeGateOpen, kCongratulations, false, kMarkStays, {picture(asset::picture<"text/i_dengzheni.png">())}},
    {Kind::challengeGateOut, kAttention, true, kMarkStays, {picture(asset::picture<"text/i_fanhuicaidan.png">())}},
    {Kind::challengeGateReplay, kAttention, true, kMarkStays, {picture(asset::picture<"text/i_chongxin.png">())}},
    {Kind::specailFood,
     kAttention,
     true,
     PromptLayer::kMarkSecond,
     {picture(asset::picture<"text/i_kouliang3.png">())}},
    {Kind::jewelInformation,
     kAttention,
     false,
     PromptLayer::kMarkInformation,
     {picture(asset::picture<"text/i_jiqi2.png">())}},
    {Kind::moonLightInformation,
     kAttention,
     false,
     PromptLayer::kMarkInformation,
     {picture(asset::picture<"text/i_daojishi.png">())}},
    {Kind::roleIntruduceById,
     asset::picture<"text/i_renwushuoming.png">(),
     false,
     PromptLayer::kMarkInformation,
     {given({7, -6})}},
    {Kind::petParkInformation,
     kAttention,
     false,
     PromptLayer::kMarkInformation,
     {picture(asset::picture<"text/i_guaiwuwo.png">())}},
    {Kind::addNewHideGate,
     kCongratulations,
     false,
     PromptLayer::kMarkInformation,
     {picture(asset::picture<"text/i_chenggong.png">(), {0, 0}),
      picture(asset::picture<"text/i_henxian.png">(), {88, 28}), number({57, 10}), number({100, 10})}},
    {Kind::isCheer, kAttention, true, PromptLayer::kMarkFirst, {picture(asset::picture<"text/i_shifou.png">())}},
    {Kind::isBack, kAttention, true, PromptLayer::kMarkLeave, {picture(asset::picture<"text/i_shifou3.png">())}},
    {Kind::drawOpenCost,
     kAttention,
     true,
     PromptLayer::kMarkLeave,
     {picture(asset::picture<"text/i_xiaohao.png">(), {0, 0}), number({50, 10}),
      picture(asset::picture<"bi/b_yuanbao.png">(), {140, 30})}},
    {Kind::isChallengeShopBack,
     kAttention,
     true,
     PromptLayer::kMarkLeave,
     {picture(asset::picture<"text/i_shifou3.png">(), {0, 10}),
      picture(asset::picture<"text/i_yijing.png">(), {10, -30})}},
    {Kind::isReplay, kAttention, true, kMarkStays, {picture(asset::picture<"text/i_shifou1.png">())}},
    {Kind::targetInformationByTargetId, kAttention, false, kMarkStays, {given()}},
    {Kind::miaoZhunXianInformation,
     kAttention,
     false,
     PromptLayer::kMarkSecond,
     {picture(asset::picture<"text/i_jimai.png">())}},
    {Kind::miaoBuddhaRewardInformation,
     kAttention,
     false,
     PromptLayer::kMarkFirst,
     {picture(asset::picture<"text/i_jimai.png">())}},
    {Kind::doGuideWin, kCongratulations, false, kMarkStays, {picture(asset::picture<"text/i_gongxi1.png">())}},
    // A stage outside the tutorial shows the title alone.
    {Kind::doGuideAward, kAward, false, kMarkStays, {}, true},
    // Stages 2..4: five of a prop.
    {Kind::doGuideAwardProp,
     kAward,
     false,
     kMarkStays,
     {picture(asset::picture<"text/i_gongxi.png">(), {-50, 0}), given({50, 0}),
      picture(asset::picture<"text/i_x.png">(), {100, 0}), number({120, -15})},
     true},
    // The other stages: ingots.
    {Kind::doGuideAwardIngots,
     kAward,
     false,
     kMarkStays,
     {picture(asset::picture<"text/i_jiangli2.png">(), {-50, 10}), number({-10, -5}),
      picture(asset::picture<"text/i_yuanbao2.png">(), {80, 10})},
     true},
    {Kind::doGamingTip, kAttention, false, kMarkStays, {given()}},
};

// Each id needs exactly one row to be shown as intended: the first match wins, so a second row
// with the same id would never be reached.
const PromptKind& kindOf(PromptKind::Id id) {
    for (const PromptKind& kind : kKinds) {
        if (kind.id == id) return kind;
    }
    QH_ASSERT(false, "PromptLayer: a kind has no row");
    // The reference must refer to something even if execution gets past the assertion, so the
    // first row stands in.
    return kKinds[0];
}

// The owners' returns the tables name; each is false when the owner has no such return.
template <bool Answer> bool backClicked(ScreenLayer& owner, PromptMark) { return owner.reBackBackClicked(Answer); }
// Takes the owner out of its blocked state, so that it accepts input again once the prompt is
// gone.
bool unblock(ScreenLayer& owner, PromptMark) { return owner.setBackGround(false); }
// The pet park takes the mark of the question with the answer.
template <bool Answer> bool parkAnswer(ScreenLayer& owner, PromptMark mark) {
    return owner.setBackGround(false, mark, Answer);
}
bool reBackSelection(ScreenLayer& owner, PromptMark) { return owner.reBack(0, false); }
template <bool Answer> bool pauseAnswer(ScreenLayer& owner, PromptMark) { return owner.reBack2(Answer); }
template <bool Answer> bool drawAnswer(ScreenLayer& owner, PromptMark) { return owner.promptFinish(Answer); }
// Answers true without telling the owner anything. The true matters: a false result would make
// handBack log a wrong owner.
bool nothing(ScreenLayer&, PromptMark) { return true; }
// Declared ahead because kConfirmTable names it, while its body comes after the tables.
bool goToPetPark(ScreenLayer& owner, PromptMark mark);

} // namespace

// What each owner is told, by its ScreenType and the mark; the first matching row is taken.
const PromptLayer::HandBack PromptLayer::kOffTable[] = {
    {ScreenType::BigLevel, kMarkLeave, "BigLevelMenu::reBackBackClicked(false)", backClicked<false>},
    {ScreenType::BigLevel, kAnyMark, "BigLevelMenu::setBackGround(false)", unblock},
    {ScreenType::SimleLevel, kAnyMark, "SimleLevelMenu::setBackGround(false)", unblock},
    {ScreenType::Pause, kAnyMark, "PauseLayer::reBack2(false)", pauseAnswer<false>},
    // Virtual: a tutorial or challenge game unblocks through its own version.
    {ScreenType::Game, kAnyMark, "GameControl::setBackGround(false)", unblock},
    {ScreenType::PetPark, kMarkLeave, "PetParkLayer::reBackBackClicked(false)", backClicked<false>},
    {ScreenType::PetPark, kAnyMark, "PetParkLayer::setBackGround(false, mark, false)", parkAnswer<false>},
    {ScreenType::SelectRoleAndProp, kAnyMark, "SelectRoleAndPropMenu::reBack(0, false)", reBackSelection},
    {ScreenType::MainAttach, kAnyMark, "MainAttachLayer::reBack()",
     [](ScreenLayer& o, PromptMark) { return o.reBack(); }},
    {ScreenType::Shop, kMarkSecond, "Shop::setBackGround2(false)",
     [](ScreenLayer& o, PromptMark) { return o.setBackGround2(false); }},
    {ScreenType::Shop, kMarkLeave, "Shop::reBackBackClicked(false)", backClicked<false>},
    {ScreenType::Shop, kAnyMark, "Shop::clearPropInformation()",
     [](ScreenLayer& o, PromptMark) { return o.clearPropInformation(); }},
    {ScreenType::GameOver, kAnyMark, "GameOverLayer::setBackGround(false)", unblock},
    {ScreenType::SelectChallenge, kMarkLeave, "SelectChallenge::reBackBackClicked(false)", backClicked<false>},
    {ScreenType::SelectChallenge, kAnyMark, "SelectChallenge::reBack(0, false)", reBackSelection},
    {ScreenType::ChallengeCount, kAnyMark, "ChallengeCount::setBackGround(false)", unblock},
    {ScreenType::PauseQuestion, kAnyMark, "PauseLayer::reBack2(false)", pauseAnswer<false>},
    {ScreenType::SelectRoleAndPet, kAnyMark, "SelectRoleAndPet::reBack(0, false)", reBackSelection},
    {ScreenType::Draw, kAnyMark, "DrawLayer::promptFinish(false)", drawAnswer<false>},
};

// Within a type, rows with a fixed mark must stand before the kAnyMark row; with the Shop rows
// swapped, kMarkLeave would match the kAnyMark row and reBackBackClicked(true) would never be
// called. A "nothing" row is still needed: without any row for the type, handBackConfirm would
// answer as Off. Each type listed here ends with a kAnyMark row, so no mark is left unanswered.
const PromptLayer::HandBack PromptLayer::kConfirmTable[] = {
    {ScreenType::BigLevel, kMarkLeave, "BigLevelMenu::reBackBackClicked(true)", backClicked<true>},
    {ScreenType::BigLevel, kAnyMark, "nothing", nothing},
    {ScreenType::SimleLevel, kAnyMark, "to the pet park", goToPetPark},
    {ScreenType::PetPark, kMarkLeave, "PetParkLayer::reBackBackClicked(true)", backClicked<true>},
    {ScreenType::PetPark, kAnyMark, "PetParkLayer::setBackGround(false, mark, true)", parkAnswer<true>},
    {ScreenType::Shop, kMarkLeave, "Shop::reBackBackClicked(true)", backClicked<true>},
    {ScreenType::Shop, kAnyMark, "nothing", nothing},
    {ScreenType::SelectChallenge, kMarkLeave, "SelectChallenge::reBackBackClicked(true)", backClicked<true>},
    {ScreenType::SelectChallenge, kAnyMark, "nothing", nothing},
    {ScreenType::PauseQuestion, kAnyMark, "PauseLayer::reBack2(true)", pauseAnswer<true>},
    {ScreenType::Draw, kAnyMark, "DrawLayer::promptFinish(true)", drawAnswer<true>},
};

namespace {

// Looks at the type alone and ignores the mark. It is enough for handBackConfirm only as long as
// each type in the table also has a kAnyMark row.
template <size_t N> bool hasRow(const PromptLayer::HandBack (&table)[N], int type) {
    for (const auto& row : table) {
        if (row.type == type) return true;
    }
    return false;
}

// The gate list's hidden-gate question: leave through a loading screen for the pet park. When the
// park cannot be built the gate list stays and takes input again.
bool goToPetPark(ScreenLayer& owner, PromptMark mark) {
    // True means the change of screen is under way, so the gate list is not unblocked; it is being
    // left.
    if (ScreenLayer::changeScreenThroughLoading(ScreenType::PetPark)) return true;
    Log::error("PromptLayer::onMenuItemConfirmClicked  the pet park cannot be built; staying on the gate list");
    return unblock(owner, mark);
}

} // namespace

// Prepares the touch handling but does not switch it on; setAnimationManager does that. Swallowing
// keeps the touches the prompt claims from reaching the screen beneath.
PromptLayer::PromptLayer() {
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
}

PromptLayer::~PromptLayer() { Log::debug("PromptLayer::~PromptLayer"); }

// Maps the callback names used in the layout to the two answers; an unknown name gets an empty
// callback. The lambdas hold a bare this, so they must not be called after the prompt is gone.
MenuItem::Callback PromptLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnOff") return [this](Ref* sender) { onMenuItemOffClicked(sender); };
    if (name == "OnConfirm") return [this](Ref* sender) { onMenuItemConfirmClicked(sender); };
    return {};
}

// Whatever key is released counts as the close button, never as confirm. The sender is null here,
// which is fine because onMenuItemOffClicked does not use it.
bool PromptLayer::onKeyReleased(KeyCode) {
    onMenuItemOffClicked(nullptr);
    return true;
}

// The type chooses the table rows and is not compared with the owner here. A mismatch shows up
// only when the prompt is answered, as a logged error from handBack.
void PromptLayer::setForwardLayer(ScreenLayer* owner, int type) { forward_ = {owner, type}; }

// Has to run before a kind is shown: runEntrance plays through the kept manager and only logs an
// error when there is none.
void PromptLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    setTouchEnabled(true);
}

// Keys are switched on here, later than touch, which setAnimationManager enables before the
// entrance has been played.
void PromptLayer::doAnimationCompleted() { setKeypadEnabled(true); }

void PromptLayer::onMenuItemOffClicked(Ref*) {
    // A touch and a key in the same frame must not answer the owner twice.
    if (closed_) return;
    // Set before the owner is called, so that an answer arriving while the owner's return is still
    // running is ignored as well.
    closed_ = true;
    // The owner is told first and the prompt removed last. Removal may release this layer, and the
    // hand-back still reads forward_ and mark_, so nothing that uses members may follow the
    // removal.
    handBackOff();
    ScreenNavigator::removeLayerToRunningScene(this);
}

void PromptLayer::onMenuItemConfirmClicked(Ref*) {
    if (closed_) return;
    // The same flag guards both buttons: whichever comes first decides the answer, and the other
    // does nothing.
    closed_ = true;
    handBackConfirm();
    ScreenNavigator::removeLayerToRunningScene(this);
}

void PromptLayer::handBackOff() { handBack(kOffTable, "onMenuItemOffClicked"); }

void PromptLayer::handBackConfirm() {
    if (!hasRow(kConfirmTable, forward_.type)) {
        // Only kinds that hide the confirm button open over these owners; answering as the close
        // button does keeps the owner from staying blocked.
        Log::error("Quarryhook2 PromptLayer onMenuItemConfirmClicked  _type = %d  has no confirm; closed as Off",
                   forward_.type);
        handBackOff();
        return;
    }
    handBack(kConfirmTable, "onMenuItemConfirmClicked");
}

// Finds the first row that fits both type and mark and runs its call on the owner. With type Shop
// and mark kMarkLeave, the Off table passes over the kMarkSecond row and calls
// reBackBackClicked(false); with kMarkInformation it falls through to clearPropInformation().
// Failures are only logged, and the prompt closes all the same.
template <size_t N> void PromptLayer::handBack(const HandBack (&table)[N], const char* operation) {
    for (const HandBack& row : table) {
        if (row.type != forward_.type || (row.mark != kAnyMark && row.mark != mark_)) continue;
        Log::debug("PromptLayer::%s  _type = %d  mark = %d  %s", operation, forward_.type, mark_, row.call);
        // The owner may have been destroyed while the prompt was open; the reference then reads
        // null, and the test below keeps row.run from being called on it.
        ScreenLayer* owner = forward_.owner.get();
        if (!owner || !row.run(*owner, mark_))
            Log::error("Quarryhook2 PromptLayer %s  _type = %d  owner is %s, not the screen of that type", operation,
                       forward_.type, owner ? owner->className() : "gone");
        // Stops after the matching row even when its call failed, so a later, more general row
        // never gives the owner a second answer.
        return;
    }
    Log::error("Quarryhook2 PromptLayer %s  _type = %d  has no hand-back", operation, forward_.type);
}

// -- holders

Node* PromptLayer::getTitleHolder() const { return getChildByTag(kTitleTag); }
Node* PromptLayer::getMessageHolder() const { return getChildByTag(kMessageTag); }

// Null when the menu is missing, when it has no child with the tag, or when that child is not a
// MenuItem; dynamic_cast passes a null pointer through. Callers test the result.
MenuItem* PromptLayer::getConfirmButton() const {
    Node* menu = getChildByTag(kMenuTag);
    return menu ? dynamic_cast<MenuItem*>(menu->getChildByTag(kConfirmTag)) : nullptr;
}

// Adds a title without removing an earlier one, and the message holder is not emptied either, so a
// prompt object should show one kind only. A missing holder or button is logged and the rest is
// still filled in.
void PromptLayer::beginKind(const char* title, bool confirmShown) {
    if (Node* holder = getTitleHolder()) holder->addChild(Sprite::create(title));
    else Log::error("PromptLayer: the layout has no title holder (tag %d)", kTitleTag);
    if (MenuItem* confirm = getConfirmButton()) confirm->setVisible(confirmShown);
    else Log::error("PromptLayer: the layout has no confirm button (tag %d in menu %d)", kConfirmTag, kMenuTag);
}

void PromptLayer::addPicture(const std::string& file, Vec2 position) {
    Node* holder = getMessageHolder();
    // A layout without the holder costs the prompt this picture but does not stop the remaining
    // items, the mark or the entrance.
    if (!holder) {
        Log::error("PromptLayer: the layout has no message holder (tag %d) for \"%s\"", kMessageTag, file.c_str());
        return;
    }
    Sprite* picture = Sprite::create(file);
    picture->setPosition(position);
    holder->addChild(picture);
}

void PromptLayer::addDigits(const std::string& text, Vec2 position) {
    Node* holder = getMessageHolder();
    if (!holder) {
        Log::error("PromptLayer: the layout has no message holder (tag %d) for the number %s", kMessageTag,
                   text.c_str());
        return;
    }
    // The strip's first cell stands for '0' and later cells follow in character order, so the text
    // should consist of digits; a sign or a space lies before '0' and has no cell.
    LabelAtlas* label = LabelAtlas::create(text, kDigitStrip, kDigitWidth, kDigitHeight, '0');
    label->setPosition(position);
    holder->addChild(label);
}

void PromptLayer::runEntrance() {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(kEntrance);
    else Log::error("PromptLayer: no animation manager to play \"%s\"", kEntrance);
}

// -- the kinds

void PromptLayer::showKind(const PromptKind& kind, std::initializer_list<std::string> given) {
    // Values are matched to items inside fillKind. They live until this call returns, and fillKind
    // copies each one it uses.
    fillKind(kind, given);
    // Rows with entranceFirst have already played the entrance in fillKind; without this test it
    // would start a second time.
    if (!kind.entranceFirst) runEntrance();
}

void PromptLayer::fillKind(const PromptKind& kind, std::initializer_list<std::string> given) {
    if (kind.entranceFirst) {
        // Hidden before the entrance starts, since beginKind sets the button's visibility only
        // afterwards.
        if (MenuItem* confirm = getConfirmButton()) confirm->setVisible(false);
        runEntrance();
    }
    beginKind(kind.title, kind.confirmShown);
    // Moves on only for Given and Number items; fixed pictures do not use up a value. Too few
    // values leave the last places empty, and surplus ones are ignored.
    const std::string* next = given.begin();
    for (const PromptKind::Item& item : kind.message) {
        if (item.what == PromptKind::Item::End) break;
        if (item.what == PromptKind::Item::Picture) {
            addPicture(item.picture, item.at);
            continue;
        }
        // What the operation could not give (an id without a picture) leaves its place empty.
        const std::string value = next != given.end() ? *next++ : std::string();
        // An empty value has already been taken from the list at this point, so the values after
        // it still land in their own places.
        if (value.empty()) continue;
        if (item.what == PromptKind::Item::Given) addPicture(value, item.at);
        else addDigits(value, item.at);
    }
    // This is the mark the hand-back tables are searched with once the prompt is answered.
    if (kind.mark) mark_ = *kind.mark;
}

void PromptLayer::bigGateNotOpen() { showKind(kindOf(Kind::bigGateNotOpen)); }

void PromptLayer::simleGateNotOpen() { showKind(kindOf(Kind::simleGateNotOpen)); }

// Uses fillKind instead of showKind because the button pictures and the pet cards must be in place
// before the entrance runs, which is why runEntrance is called by hand at the end.
void PromptLayer::hideGateNotOpen(int gateId, const std::vector<int>& petElementIds) {
    std::string gateNumber;
    if (Global::checkHideGate("PromptLayer", "hideGateNotOpen", gateId))
        gateNumber = std::to_string(Global::getSmallGateIdByGateId(gateId) - 1);
    fillKind(kindOf(Kind::hideGateNotOpen), {gateNumber});
    // Only a MenuItemImage has the three pictures to exchange. For another kind of item, or a
    // missing one, the cast gives null and the button keeps its look.
    if (auto* confirm = dynamic_cast<MenuItemImage*>(getConfirmButton())) {
        confirm->setNormalSpriteFile(asset::picture<"text/i_guai1.png">());
        confirm->setSelectedSpriteFile(asset::picture<"text/i_guai2.png">());
        confirm->setDisabledSpriteFile(asset::picture<"text/i_guai2.png">());
    }
    addPetCards(petElementIds);
    runEntrance();
}

void PromptLayer::addPetCards(const std::vector<int>& petElementIds) {
    Node* holder = getMessageHolder();
    // Kept as a double so that the spacing below is not cut by integer division. The divisor n + 1
    // is at least 1, and an empty list adds no cards.
    const double n = static_cast<double>(petElementIds.size());
    // Cards divide a width of 330 starting at x -150 into n + 1 equal steps. One pet stands at
    // -150 + 330 / 2 = 15; two stand at -40 and 70.
    for (size_t i = 0; i < petElementIds.size(); ++i) {
        const char* pet = findPicture(kPetPictures, petElementIds[i]);
        if (!pet) {
            Global::logBadId("PromptLayer", "hideGateNotOpen", "_petElementId", petElementIds[i], "has no pet");
            continue;
        }
        // Tested after the lookup, so that bad pet ids are logged even when the layout has no
        // message holder.
        if (!holder) continue;
        // The frame and the pet share one node, so they scale and move together. The frame is
        // added first and therefore lies behind the pet.
        Node* card = Node::create();
        card->addChild(Sprite::create(asset::picture<"petsLayer/pet_kuang.png">()));
        card->addChild(Sprite::create(pet));
        card->setScale(0.5f);
        // An id without a pet keeps its place: the cards are spread by list index.
        card->setPosition(static_cast<float>(-150.0 + 330.0 * (static_cast<double>(i) + 1) / (n + 1)), -20.0f);
        holder->addChild(card);
    }
}

void PromptLayer::challengeGateNotOpen() { showKind(kindOf(Kind::challengeGateNotOpen)); }

void PromptLayer::notOpen() { showKind(kindOf(Kind::notOpen)); }

void PromptLayer::addNewRole() { showKind(kindOf(Kind::addNewRole)); }

void PromptLayer::addNewGate(int mapId) {
    // Guards the index into kMapNumerals, so kGateMapCount must not exceed the five entries there.
    // An id outside the range shows the message without its numeral.
    const bool known = Global::checkRange("PromptLayer", "addNewGate", "_mapId", mapId, 0, Global::kGateMapCount - 1);
    showKind(kindOf(Kind::addNewGate), {known ? kMapNumerals[mapId] : ""});
}

void PromptLayer::challengeGateOpen() { showKind(kindOf(Kind::challengeGateOpen)); }

void PromptLayer::challengeGateOut() { showKind(kindOf(Kind::challengeGateOut)); }

void PromptLayer::challengeGateReplay() { showKind(kindOf(Kind::challengeGateReplay)); }

void PromptLayer::specailFood() { showKind(kindOf(Kind::specailFood)); }

void PromptLayer::jewelInformation() { showKind(kindOf(Kind::jewelInformation)); }

void PromptLayer::moonLightInformation() { showKind(kindOf(Kind::moonLightInformation)); }

void PromptLayer::roleIntruduceById(int roleId) {
    // The upper bound 5 matches the six entries of kRolePictures and has to change together with
    // them.
    const bool known = Global::checkRange("PromptLayer", "roleIntruduceById", "_roleId", roleId, 0, 5);
    showKind(kindOf(Kind::roleIntruduceById), {known ? kRolePictures[roleId] : ""});
}

void PromptLayer::petParkInformation() { showKind(kindOf(Kind::petParkInformation)); }

void PromptLayer::addNewHideGate(int gateId) {
    if (!Global::checkHideGate("PromptLayer", "addNewHideGate", gateId)) {
        // Called without values, so both number places stay empty while the pictures and the mark
        // are still set.
        showKind(kindOf(Kind::addNewHideGate));
        return;
    }
    // The map is shown counted from 1, the gate by its small id as it is: MapId 1 with small gate
    // 11 gives "2" and "11".
    showKind(kindOf(Kind::addNewHideGate), {std::to_string(Global::getMapIdByGateId(gateId) + 1),
                                            std::to_string(Global::getSmallGateIdByGateId(gateId))});
}

void PromptLayer::isCheer() { showKind(kindOf(Kind::isCheer)); }

void PromptLayer::isBack() { showKind(kindOf(Kind::isBack)); }

// The cost is drawn as passed, without a check, so the caller supplies plain digits. An empty text
// leaves the number out but keeps the ingot picture.
void PromptLayer::drawOpenCost(const std::string& cost) { showKind(kindOf(Kind::drawOpenCost), {cost}); }

void PromptLayer::isChallengeShopBack() { showKind(kindOf(Kind::isChallengeShopBack)); }

void PromptLayer::isReplay() { showKind(kindOf(Kind::isReplay)); }

void PromptLayer::targetInformationByTargetId(int targetId) {
    const char* message = findPicture(kTargetPictures, targetId);
    // Logs only ids outside both target ranges. 4018 is reported, while 4003 is a real target
    // without a message and passes quietly.
    if (!message && (targetId < 4001 || targetId > 4017) && (targetId < 5001 || targetId > 5017))
        Global::logBadId("PromptLayer", "targetInformationByTargetId", "_targetId", targetId, "not a target id");
    showKind(kindOf(Kind::targetInformationByTargetId), {message ? message : ""});
}

void PromptLayer::miaoZhunXianInformation() { showKind(kindOf(Kind::miaoZhunXianInformation)); }

void PromptLayer::miaoBuddhaRewardInformation() { showKind(kindOf(Kind::miaoBuddhaRewardInformation)); }

void PromptLayer::doGuideWin() { showKind(kindOf(Kind::doGuideWin)); }

void PromptLayer::doGuideAward(int stage) {
    // An unknown stage leaves early with the title alone, so neither an amount nor the glow
    // appears.
    if (!Global::checkRange("PromptLayer", "doGuideAward", "_stage", stage, kFirstGuideStage, kLastGuideStage)) {
        showKind(kindOf(Kind::doGuideAward));
        return;
    }
    // The amounts GuideLayer grants.
    if (stage >= 2 && stage <= 4) showKind(kindOf(Kind::doGuideAwardProp), {kGuideAwardProps[stage - 2], "5"});
    else showKind(kindOf(Kind::doGuideAwardIngots), {stage == 7 ? "200" : "100"});
    Sprite* glow = Sprite::create(asset::picture<"text/i_guang2.png">());
    // The layout marks the spot with a tagged node. Without it the glow is still added, at its
    // default position.
    if (Node* place = getChildByTag(kGlowTag)) glow->setPosition(place->getPosition());
    else Log::error("PromptLayer::doGuideAward  the layout has no glow place (tag %d)", kGlowTag);
    // Order -1 puts the glow behind the layer's children of order 0 and above, so it does not
    // cover the title or the award.
    addChild(glow, -1);
    // One full turn every four seconds, repeated without end; it stops when the glow goes away
    // with the prompt.
    glow->runAction(RepeatForever::create(RotateBy::create(4.0f, 360.0f)));
}

void PromptLayer::doGamingTip(int tipId) {
    const char* message = findPicture(kTipPictures, tipId);
    // Reached only when no picture was found, and the result is not used: the call is made for its
    // range report. Tips 35..38 pass the range and simply show no message.
    if (!message) Global::checkRange("PromptLayer", "doGamingTip", "_tipId", tipId, kFirstTipId, kLastTipId);
    showKind(kindOf(Kind::doGamingTip), {message ? message : ""});
}

} // namespace qh
