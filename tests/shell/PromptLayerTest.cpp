// The prompt dialog: every kind's pictures, positions, confirm button and mark;
// what each owner is told on the close button, the confirm button and the Back
// key, by its ScreenType and the mark; the Back key waiting for the entrance.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/frontend/DrawLayer.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "Classes/shop/Shop.h"
#include "DialogsFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

// One thing in the message holder: a picture's file, "#" and a digit label's text, or for a node
// of pictures (the hidden gate's pet cards) "[" their files "]", with its position.
struct Item {
    std::string what;
    Vec2 at;
};

// The sprite test comes first, so a sprite that has children is named by its own file and its
// children are not visited. A node that is neither a sprite nor a digit label is opened up and its
// children are described by the same function: a card made of a frame and a pet gives
// "[petsLayer/pet_kuang.png petsLayer/pet_jingxi.png]", and a node without children gives "[]".
// The node must not be null, since the last branch reads its children.
std::string describe(Node* node) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) return sprite->getPictureName();
    if (auto* label = dynamic_cast<LabelAtlas*>(node)) return "#" + label->getString();
    std::string text = "[";
    // The text starts with the opening bracket, so a length above 1 means that a child has already
    // been written and a space is due before the next one.
    for (Node* child : node->getChildren()) text += (text.size() > 1 ? " " : "") + describe(child);
    return text + "]";
}

// A missing holder gives an empty list, the same result as a kind that shows its title alone. The
// items keep the order of the holder's children, and expectMessage compares them by index, so an
// expected list must name the pictures in that order too.
std::vector<Item> messageOf(PromptLayer* prompt) {
    std::vector<Item> items;
    if (Node* holder = prompt->getMessageHolder())
        for (Node* child : holder->getChildren()) items.push_back({describe(child), child->getPosition()});
    return items;
}

// A dialog must have exactly one title. Any other count, with a missing holder taken as 0, is
// returned as text such as "(0 titles)" or "(2 titles)", which equals no picture name, so the
// caller's comparison fails and its message shows the count.
std::string titleOf(PromptLayer* prompt) {
    Node* holder = prompt->getTitleHolder();
    size_t titles = holder ? holder->getChildrenCount() : 0;
    if (titles != 1) return "(" + std::to_string(titles) + " titles)";
    return describe(holder->getChildren()[0]);
}

// The sizes are compared with ASSERT because the loop indexes both lists by the expected length. A
// failed ASSERT leaves this function but not the test that called it, so the remaining checks of a
// case still run.
void expectMessage(const std::vector<Item>& actual, const std::vector<Item>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].what, expected[i].what) << "item " << i;
        // Positions are compared with a small tolerance since they are floating point and some
        // come from a division, such as the card at x = -67.5.
        EXPECT_NEAR(actual[i].at.x, expected[i].at.x, 1e-3) << expected[i].what;
        EXPECT_NEAR(actual[i].at.y, expected[i].at.y, 1e-3) << expected[i].what;
    }
}

// The close button is found by exclusion: it is the first child of the menu whose tag is not
// kConfirmTag. The search stops at that child, so another untagged item placed before it in the
// menu would be returned in its place. The result is null when there is no menu, no such child, or
// the child is not a MenuItem.
MenuItem* offButton(PromptLayer* prompt) {
    Node* menu = prompt->getChildByTag(PromptLayer::kMenuTag);
    if (!menu) return nullptr;
    for (Node* child : menu->getChildren())
        if (child->getTag() != PromptLayer::kConfirmTag) return dynamic_cast<MenuItem*>(child);
    return nullptr;
}

// Tests open the dialog with open() after an owner is shown, because the prompt is added to
// whatever scene is running. The kind method is then called on the returned prompt, and tap()
// presses one of its buttons.
class PromptLayerTest : public DialogsTest {
protected:
    /// Opens a prompt over the owner as the owners do: block, build, add; the kind comes next.
    PromptLayer* open(ScreenLayer* owner, int type) {
        PromptLayer* prompt = holder().getPromptLayer(owner, type);
        // ASSERT cannot be used in a function that returns a value, so a null prompt is reported
        // here and still returned. The table-driven tests that go on to use the owner's answer
        // stop on it with their own ASSERT_NE.
        EXPECT_NE(prompt, nullptr);
        if (prompt) holder().addLayerToRunningScene(prompt);
        return prompt;
    }
    /// A new owner of the ScreenType, shown as the running scene and blocked as it blocks itself
    /// before it opens a prompt.
    ScreenLayer* showBlockedOwner(int type) {
        // The screens block themselves in different ways, so the call depends on the type: the
        // park takes three arguments, the shop uses setBackGround2, and the pause menu and the
        // lottery are shown without being blocked. A type without a branch fails the test but
        // still returns a plain ScreenLayer, so the caller has an owner to work with.
        switch (type) {
        case ScreenType::BigLevel: return blocked(showOwner<BigLevelMenu>());
        case ScreenType::SimleLevel: return blocked(showOwner<SimleLevelMenu>());
        case ScreenType::Game: return blocked(showOwner<GameControl>());
        case ScreenType::PetPark: {
            PetParkLayer* park = showOwner<PetParkLayer>();
            park->setBackGround(true, 0, false);
            return park;
        }
        case ScreenType::MainAttach: {
            MainAttachLayer* panel = showOwner<MainAttachLayer>();
            panel->setBackGround(true);
            return panel;
        }
        case ScreenType::Shop: {
            Shop* shop = showOwner<Shop>();
            shop->setBackGround2(true);
            return shop;
        }
        case ScreenType::PauseQuestion: return showOwner<PauseLayer>();
        case ScreenType::SelectRoleAndPet: return blocked(showOwner<SelectRoleAndPet>());
        case ScreenType::Draw: return showOwner<DrawLayer>();
        default: ADD_FAILURE() << "no owner of type " << type; return showOwner(makeAutoreleased<ScreenLayer>());
        }
    }
    // Being a template, this keeps the static type of the screen, so the setBackGround that is
    // called is looked up in the screen's own class, and the result can be returned as that class.
    // It fits screens whose setBackGround can be called with a single bool.
    template <typename T> static T* blocked(T* screen) {
        screen->setBackGround(true);
        return screen;
    }
    // A null button ends the tap with a failure and leaves the test running. Three frames are
    // stepped after the tap, so a caller can check the log, the owner and the removal of the
    // dialog straight away.
    void tap(MenuItem* button) {
        ASSERT_NE(button, nullptr);
        host().tap(centreOf(button));
        host().step(3);
    }
};

// One row describes one kind from opening to closing. The kind is opened over a screen of the
// given ScreenType, compared with the title, message, button and mark, and then closed with the
// close button.
struct KindCase {
    const char* name;
    // Runs on a prompt that has already been created for its owner and added to the scene, so it
    // does no more than choose the kind and its arguments.
    std::function<void(PromptLayer*)> open;
    const char* title;
    // In the order in which the holder has its children; an empty list means that the title stands
    // alone.
    std::vector<Item> message;
    bool confirmShown;
    // The number the dialog keeps for the kind. It matters beyond this comparison, because for
    // some owners it decides which of their methods is called on closing.
    PromptMark mark;
    /// The ScreenType of the screen that opens the kind (a game for the kinds nothing opens), and
    /// what that owner is told when the dialog is closed.
    int owner;
    // Text looked for in the captured log, where it must be found exactly once after the close
    // button is tapped.
    const char* off;
};

const char* const kNotOpenYet = "text/i_zanweikaiqi.png";
const char* const kAttention = "text/i_zhuyi.png";
const char* const kCongratulations = "text/i_gongxi3.png";
const char* const kAward = "text/i_jiangli.png";
// What the commonest owners are told on Off.
const char* const kGame = "GameControl::setBackGround(false)";
const char* const kPause = "PauseLayer::reBack2(false)";
// The mark is written out in the text, so this fits a park prompt with mark 0. The food and cheer
// questions have marks 2 and 1 and therefore spell out their own text in the table.
const char* const kParkInformation = "mark = 0  PetParkLayer::setBackGround(false, mark, false)";

// The numbers near the end of a row are the mark and then the ScreenType of the owner: "false, 0,
// 6" means a hidden confirm button, mark 0 and the world map as owner. The type selects a branch
// of showBlockedOwner, so a row with a new owner type needs a branch there.
std::vector<KindCase> kindCases() {
    // Some rows pin down edges of the lookups. addNewGate gives the same numeral picture for 0 and
    // 1, a different one for each of 2, 3 and 4, and none for 5. roleIntruduceById shows i_6.png
    // for role 0, while 1 and 5 show the picture with their own number and 6 shows none. In these
    // out-of-range rows the title still appears and the dialog can still be closed.
    return {
        {"bigGateNotOpen",
         [](PromptLayer* p) { p->bigGateNotOpen(); },
         kNotOpenYet,
         {{"text/i_changjing.png", {0, 0}}},
         false,
         0,
         6,
         "BigLevelMenu::setBackGround(false)"},
        {"simleGateNotOpen",
         [](PromptLayer* p) { p->simleGateNotOpen(); },
         kNotOpenYet,
         {{"text/i_guanka.png", {0, 0}}},
         false,
         0,
         7,
         "SimleLevelMenu::setBackGround(false)"},
        {"hideGateNotOpen 28, two pets",
         [](PromptLayer* p) {
             // Two ids put the cards at x = -40 and 70, which is 110 apart with the middle at 15.
             // The distance fits 330 / (count + 1), starting from -150: 330 / 3 = 110, so -150 +
             // 110 = -40 and -40 + 110 = 70.
             p->hideGateNotOpen(28, {1, 3});
         },
         kNotOpenYet,
         {{"text/i_yangcheng.png", {0, 40}},
          {"#9", {40, 40}},
          {"[petsLayer/pet_kuang.png petsLayer/pet_jingxi.png]", {-40, -20}},
          {"[petsLayer/pet_kuang.png petsLayer/pet_linggan.png]", {70, -20}}},
         true,
         0,
         7,
         "SimleLevelMenu::setBackGround(false)"},
        {"hideGateNotOpen 12, three pets",
         [](PromptLayer* p) {
             // With three ids the same rule gives 330 / 4 = 82.5, so the cards stand at -67.5, 15
             // and 97.5. The row stays centred on x = 15 and the cards move closer together as
             // their number grows.
             p->hideGateNotOpen(12, {4, 5, 1});
         },
         kNotOpenYet,
         {{"text/i_yangcheng.png", {0, 40}},
          {"#11", {40, 40}},
          {"[petsLayer/pet_kuang.png petsLayer/pet_yumian.png]", {-67.5f, -20}},
          {"[petsLayer/pet_kuang.png petsLayer/pet_niumo.png]", {15, -20}},
          {"[petsLayer/pet_kuang.png petsLayer/pet_jingxi.png]", {97.5f, -20}}},
         true,
         0,
         7,
         "SimleLevelMenu::setBackGround(false)"},
        {"hideGateNotOpen, a pet id without a pet keeps its place",
         [](PromptLayer* p) {
             // Id 2 has no card, yet the card of id 3 stays at x = 70, the second of two places.
             // The spacing therefore counts the ids passed in and not the cards that could be
             // made; counting cards would give 330 / 2 = 165 and put this one at x = 15.
             p->hideGateNotOpen(29, {2, 3});
         },
         kNotOpenYet,
         {{"text/i_yangcheng.png", {0, 40}},
          {"#10", {40, 40}},
          {"[petsLayer/pet_kuang.png petsLayer/pet_linggan.png]", {70, -20}}},
         true,
         0,
         7,
         "SimleLevelMenu::setBackGround(false)"},
        {"challengeGateNotOpen",
         [](PromptLayer* p) { p->challengeGateNotOpen(); },
         kNotOpenYet,
         {{"text/i_tiaozhan.png", {0, 0}}},
         false,
         0,
         13,
         "MainAttachLayer::reBack()"},
        {"notOpen",
         [](PromptLayer* p) { p->notOpen(); },
         kAttention,
         {{"text/i_zanweikaifang.png", {0, 0}}},
         false,
         0,
         13,
         "MainAttachLayer::reBack()"},
        {"addNewRole",
         [](PromptLayer* p) { p->addNewRole(); },
         kAward,
         {{"text/i_kaiqi1.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"addNewGate 0",
         [](PromptLayer* p) { p->addNewGate(0); },
         kCongratulations,
         {{"text/i_dikaiqi.png", {0, 0}}, {"text/i_er.png", {-55, 0}}},
         false,
         0,
         9,
         kGame},
        {"addNewGate 1",
         [](PromptLayer* p) { p->addNewGate(1); },
         kCongratulations,
         {{"text/i_dikaiqi.png", {0, 0}}, {"text/i_er.png", {-55, 0}}},
         false,
         0,
         9,
         kGame},
        {"addNewGate 2",
         [](PromptLayer* p) { p->addNewGate(2); },
         kCongratulations,
         {{"text/i_dikaiqi.png", {0, 0}}, {"text/i_san.png", {-55, 0}}},
         false,
         0,
         9,
         kGame},
        {"addNewGate 3",
         [](PromptLayer* p) { p->addNewGate(3); },
         kCongratulations,
         {{"text/i_dikaiqi.png", {0, 0}}, {"text/i_si.png", {-55, 0}}},
         false,
         0,
         9,
         kGame},
        {"addNewGate 4",
         [](PromptLayer* p) { p->addNewGate(4); },
         kCongratulations,
         {{"text/i_dikaiqi.png", {0, 0}}, {"text/i_wu.png", {-55, 0}}},
         false,
         0,
         9,
         kGame},
        {"addNewGate 5 has no numeral",
         [](PromptLayer* p) { p->addNewGate(5); },
         kCongratulations,
         {{"text/i_dikaiqi.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"challengeGateOpen",
         [](PromptLayer* p) { p->challengeGateOpen(); },
         kCongratulations,
         {{"text/i_dengzheni.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"challengeGateOut",
         [](PromptLayer* p) { p->challengeGateOut(); },
         kAttention,
         {{"text/i_fanhuicaidan.png", {0, 0}}},
         true,
         0,
         18,
         kPause},
        {"challengeGateReplay",
         [](PromptLayer* p) { p->challengeGateReplay(); },
         kAttention,
         {{"text/i_chongxin.png", {0, 0}}},
         true,
         0,
         18,
         kPause},
        {"specailFood",
         [](PromptLayer* p) { p->specailFood(); },
         kAttention,
         {{"text/i_kouliang3.png", {0, 0}}},
         true,
         2,
         11,
         "mark = 2  PetParkLayer::setBackGround(false, mark, false)"},
        {"jewelInformation",
         [](PromptLayer* p) { p->jewelInformation(); },
         kAttention,
         {{"text/i_jiqi2.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"moonLightInformation",
         [](PromptLayer* p) { p->moonLightInformation(); },
         kAttention,
         {{"text/i_daojishi.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"roleIntruduceById 0",
         [](PromptLayer* p) { p->roleIntruduceById(0); },
         "text/i_renwushuoming.png",
         {{"text/i_6.png", {7, -6}}},
         false,
         0,
         19,
         "SelectRoleAndPet::reBack(0, false)"},
        {"roleIntruduceById 1",
         [](PromptLayer* p) { p->roleIntruduceById(1); },
         "text/i_renwushuoming.png",
         {{"text/i_1.png", {7, -6}}},
         false,
         0,
         19,
         "SelectRoleAndPet::reBack(0, false)"},
        {"roleIntruduceById 5",
         [](PromptLayer* p) { p->roleIntruduceById(5); },
         "text/i_renwushuoming.png",
         {{"text/i_5.png", {7, -6}}},
         false,
         0,
         19,
         "SelectRoleAndPet::reBack(0, false)"},
        {"roleIntruduceById 6 shows no role",
         [](PromptLayer* p) { p->roleIntruduceById(6); },
         "text/i_renwushuoming.png",
         {},
         false,
         0,
         19,
         "SelectRoleAndPet::reBack(0, false)"},
        {"petParkInformation",
         [](PromptLayer* p) { p->petParkInformation(); },
         kAttention,
         {{"text/i_guaiwuwo.png", {0, 0}}},
         false,
         0,
         11,
         kParkInformation},
        {"addNewHideGate 30",
         [](PromptLayer* p) { p->addNewHideGate(30); },
         kCongratulations,
         {{"text/i_chenggong.png", {0, 0}}, {"text/i_henxian.png", {88, 28}}, {"#2", {57, 10}}, {"#12", {100, 10}}},
         false,
         0,
         9,
         kGame},
        {"addNewHideGate 82",
         [](PromptLayer* p) { p->addNewHideGate(82); },
         kCongratulations,
         {{"text/i_chenggong.png", {0, 0}}, {"text/i_henxian.png", {88, 28}}, {"#5", {57, 10}}, {"#10", {100, 10}}},
         false,
         0,
         11,
         kParkInformation},
        {"addNewHideGate 5 is not a hidden gate",
         [](PromptLayer* p) { p->addNewHideGate(5); },
         kCongratulations,
         {{"text/i_chenggong.png", {0, 0}}, {"text/i_henxian.png", {88, 28}}},
         false,
         0,
         9,
         kGame},
        {"isCheer",
         [](PromptLayer* p) { p->isCheer(); },
         kAttention,
         {{"text/i_shifou.png", {0, 0}}},
         true,
         1,
         11,
         "mark = 1  PetParkLayer::setBackGround(false, mark, false)"},
        {"isBack",
         [](PromptLayer* p) { p->isBack(); },
         kAttention,
         {{"text/i_shifou3.png", {0, 0}}},
         true,
         10086,
         6,
         "BigLevelMenu::reBackBackClicked(false)"},
        {"drawOpenCost",
         [](PromptLayer* p) { p->drawOpenCost("300"); },
         kAttention,
         {{"text/i_xiaohao.png", {0, 0}}, {"#300", {50, 10}}, {"bi/b_yuanbao.png", {140, 30}}},
         true,
         10086,
         22,
         "DrawLayer::promptFinish(false)"},
        {"isChallengeShopBack",
         [](PromptLayer* p) { p->isChallengeShopBack(); },
         kAttention,
         {{"text/i_shifou3.png", {0, 10}}, {"text/i_yijing.png", {10, -30}}},
         true,
         10086,
         14,
         "Shop::reBackBackClicked(false)"},
        {"isReplay",
         [](PromptLayer* p) { p->isReplay(); },
         kAttention,
         {{"text/i_shifou1.png", {0, 0}}},
         true,
         0,
         18,
         kPause},
        {"targetInformationByTargetId 4002",
         [](PromptLayer* p) { p->targetInformationByTargetId(4002); },
         kAttention,
         {{"text/i_baoxiang.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"targetInformationByTargetId 5009",
         [](PromptLayer* p) { p->targetInformationByTargetId(5009); },
         kAttention,
         {{"text/i_beike.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"targetInformationByTargetId 4003 has no tip",
         [](PromptLayer* p) { p->targetInformationByTargetId(4003); },
         kAttention,
         {},
         false,
         0,
         9,
         kGame},
        {"miaoZhunXianInformation",
         [](PromptLayer* p) { p->miaoZhunXianInformation(); },
         kAttention,
         {{"text/i_jimai.png", {0, 0}}},
         false,
         2,
         14,
         "Shop::setBackGround2(false)"},
        {"miaoBuddhaRewardInformation",
         [](PromptLayer* p) { p->miaoBuddhaRewardInformation(); },
         kAttention,
         {{"text/i_jimai.png", {0, 0}}},
         false,
         1,
         14,
         "Shop::clearPropInformation()"},
        {"doGuideWin",
         [](PromptLayer* p) { p->doGuideWin(); },
         kCongratulations,
         {{"text/i_gongxi1.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"doGuideAward 1",
         [](PromptLayer* p) { p->doGuideAward(1); },
         kAward,
         {{"text/i_jiangli2.png", {-50, 10}}, {"#100", {-10, -5}}, {"text/i_yuanbao2.png", {80, 10}}},
         false,
         0,
         9,
         kGame},
        {"doGuideAward 2",
         [](PromptLayer* p) { p->doGuideAward(2); },
         kAward,
         {{"text/i_gongxi.png", {-50, 0}},
          {"gam/g_liliang.png", {50, 0}},
          {"text/i_x.png", {100, 0}},
          {"#5", {120, -15}}},
         false,
         0,
         9,
         kGame},
        {"doGuideAward 3",
         [](PromptLayer* p) { p->doGuideAward(3); },
         kAward,
         {{"text/i_gongxi.png", {-50, 0}},
          {"gam/g_zhadan.png", {50, 0}},
          {"text/i_x.png", {100, 0}},
          {"#5", {120, -15}}},
         false,
         0,
         9,
         kGame},
        {"doGuideAward 4",
         [](PromptLayer* p) { p->doGuideAward(4); },
         kAward,
         {{"text/i_gongxi.png", {-50, 0}},
          {"gam/g_shalou.png", {50, 0}},
          {"text/i_x.png", {100, 0}},
          {"#5", {120, -15}}},
         false,
         0,
         9,
         kGame},
        {"doGuideAward 6",
         [](PromptLayer* p) { p->doGuideAward(6); },
         kAward,
         {{"text/i_jiangli2.png", {-50, 10}}, {"#100", {-10, -5}}, {"text/i_yuanbao2.png", {80, 10}}},
         false,
         0,
         9,
         kGame},
        {"doGuideAward 7",
         [](PromptLayer* p) { p->doGuideAward(7); },
         kAward,
         {{"text/i_jiangli2.png", {-50, 10}}, {"#200", {-10, -5}}, {"text/i_yuanbao2.png", {80, 10}}},
         false,
         0,
         9,
         kGame},
        {"doGamingTip 31",
         [](PromptLayer* p) { p->doGamingTip(31); },
         kAttention,
         {{"text/i_baozha.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"doGamingTip 34",
         [](PromptLayer* p) { p->doGamingTip(34); },
         kAttention,
         {{"text/i_jiqi.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"doGamingTip 36 shows the title alone",
         [](PromptLayer* p) { p->doGamingTip(36); },
         kAttention,
         {},
         false,
         0,
         9,
         kGame},
        {"doGamingTip 39",
         [](PromptLayer* p) { p->doGamingTip(39); },
         kAttention,
         {{"text/i_kouliang2.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
        {"doGamingTip 49",
         [](PromptLayer* p) { p->doGamingTip(49); },
         kAttention,
         {{"text/i_xingxing.png", {0, 0}}},
         false,
         0,
         9,
         kGame},
    };
}

// The checks follow the life of one dialog: its content right after the kind is chosen, the Back
// key once the entrance is over, and the answer to the owner after the close button is tapped.
// SCOPED_TRACE adds the row's name to a failure, which is needed because the rows share the same
// assertions.
TEST_F(PromptLayerTest, EveryKindShowsItsPicturesButtonsAndMarkAndItsOwnerGetsItsAnswer) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        RefPtr<ScreenLayer> owner = showBlockedOwner(c.owner);
        PromptLayer* prompt = open(owner.get(), c.owner);
        ASSERT_NE(prompt, nullptr);
        c.open(prompt);
        EXPECT_EQ(titleOf(prompt), c.title);
        expectMessage(messageOf(prompt), c.message);
        // The confirm button must exist for the kinds that do not offer it as well; what differs
        // between the kinds is whether it is visible.
        ASSERT_NE(prompt->getConfirmButton(), nullptr);
        EXPECT_EQ(prompt->getConfirmButton()->isVisible(), c.confirmShown);
        EXPECT_TRUE(offButton(prompt)->isVisible());
        EXPECT_EQ(prompt->getMark(), c.mark);
        // The entrance has ended when the Back key starts to work.
        EXPECT_FALSE(prompt->isKeypadEnabled());
        // The host runs 60 frames a second, so this is half a second, enough for the entrance to
        // finish.
        host().step(30);
        EXPECT_TRUE(prompt->isKeypadEnabled());
        // The capture starts after the dialog has been built, so the counts below cover what
        // closing it logs and nothing from opening it.
        LogCapture log;
        tap(offButton(prompt));
        // The logged type is the one given to open(). The dialog picks the owner's method by this
        // number, so a wrong one here would explain a wrong answer in the next check.
        EXPECT_EQ(log.count("PromptLayer::onMenuItemOffClicked  _type = " + std::to_string(c.owner)), 1);
        EXPECT_EQ(log.count(c.off), 1);
        EXPECT_FALSE(isShown<PromptLayer>());
    }
}

// Tips 31 to 49 are accepted. Of these, 35 to 38 have no picture and must show the title without a
// message and without an error, while 30 and 50, just outside the range, look the same on screen
// but must be logged. The log is thus what tells an empty tip from an unknown one.
TEST_F(PromptLayerTest, EveryTipHasItsMessageAndOtherIdsAreLogged) {
    // A null picture stands for an empty message, both for the accepted tips without a picture and
    // for the ids outside the range.
    const std::vector<std::pair<int, const char*>> tips = {
        {31, "text/i_baozha.png"},
        {32, "text/i_baoxiang.png"},
        {33, "text/i_zuanshi.png"},
        {34, "text/i_jiqi.png"},
        {35, nullptr},
        {36, nullptr},
        {37, nullptr},
        {38, nullptr},
        {39, "text/i_kouliang2.png"},
        {40, "text/i_jingxi.png"},
        {41, "text/i_linggan.png"},
        {42, "text/i_yumian.png"},
        {43, "text/i_niumo.png"},
        {44, "text/i_xiaoyu.png"},
        {45, "text/i_xiaoniao.png"},
        {46, "text/i_beike.png"},
        {47, "text/i_bianfu.png"},
        {48, "text/i_lianhua.png"},
        {49, "text/i_xingxing.png"},
        {30, nullptr},
        {50, nullptr},
    };
    GameControl* game = showOwner<GameControl>();
    for (auto [tip, picture] : tips) {
        SCOPED_TRACE(tip);
        // A new capture for each tip keeps an error logged for one id out of the count for the
        // next.
        LogCapture log;
        PromptLayer* prompt = open(game, ScreenType::Game);
        prompt->doGamingTip(tip);
        std::vector<Item> expected;
        if (picture) expected.push_back({picture, {0, 0}});
        expectMessage(messageOf(prompt), expected);
        // The condition covers both comparisons before the choice is made: 30 and 50 expect one
        // error, and 31, 35 and 49 expect none.
        EXPECT_EQ(log.countErrors("doGamingTip  _tipId = " + std::to_string(tip)), tip < 31 || tip > 49 ? 1 : 0);
        // The dialog is taken off directly and not through its buttons, so the same game can carry
        // the next dialog without being told anything.
        holder().removeLayerToRunningScene(prompt);
    }
}

// An id that is not in its table must log one error and leave a dialog that still has its title.
// Besides the title the test looks for digit labels, since a number worked out from a wrong gate
// id would mislead the player.
TEST_F(PromptLayerTest, IdsOutsideTheirTablesAreLoggedAndShowNothing) {
    GameControl* game = showOwner<GameControl>();
    struct Case {
        std::function<void(PromptLayer*)> open;
        const char* error;
        // True for the row with gate 28 and pet id 0: the gate is valid, so its number is shown,
        // and just the card is left out. The other rows leave this at false because their wrong id
        // leaves no number to show.
        bool numberShown = false;
    } cases[] = {
        {[](PromptLayer* p) { p->roleIntruduceById(-1); }, "roleIntruduceById  _roleId = -1  not in 0..5"},
        {[](PromptLayer* p) { p->addNewGate(-1); }, "addNewGate  _mapId = -1  not in 0..4"},
        {[](PromptLayer* p) { p->addNewHideGate(91); }, "addNewHideGate  _gateId = 91  not a hidden gate"},
        {[](PromptLayer* p) { p->hideGateNotOpen(20, {}); }, "hideGateNotOpen  _gateId = 20  not a hidden gate"},
        {[](PromptLayer* p) { p->hideGateNotOpen(28, {0}); }, "hideGateNotOpen  _petElementId = 0  has no pet", true},
        {[](PromptLayer* p) { p->targetInformationByTargetId(6000); },
         "targetInformationByTargetId  _targetId = 6000  not a target id"},
        {[](PromptLayer* p) { p->doGuideAward(8); }, "doGuideAward  _stage = 8  not in 1..7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        LogCapture log;
        PromptLayer* prompt = open(game, ScreenType::Game);
        c.open(prompt);
        EXPECT_EQ(log.countErrors(std::string("Quarryhook2 PromptLayer ") + c.error), 1);
        int numbers = 0;
        // The description of a digit label begins with "#", and the comparison adds 1 for each
        // such item. An empty description would be harmless, as index 0 of an empty string reads
        // as a null character.
        for (const Item& item : messageOf(prompt)) numbers += item.what[0] == '#';
        EXPECT_EQ(numbers > 0, c.numberShown);
        // The first five characters are enough to show that a title picture is there. With no
        // title or several, titleOf returns text that begins with a bracket, so this fails in that
        // case too.
        EXPECT_EQ(titleOf(prompt).substr(0, 5), "text/");
        holder().removeLayerToRunningScene(prompt);
    }
}

// This kind replaces the usual pictures of the confirm button, which the general table does not
// look at. The selected and the disabled state are expected to share one picture.
TEST_F(PromptLayerTest, TheHiddenGateQuestionShowsItsOwnConfirmPictures) {
    SimleLevelMenu* gates = showOwner<SimleLevelMenu>();
    PromptLayer* prompt = open(gates, ScreenType::SimleLevel);
    prompt->hideGateNotOpen(28, {1});
    // The prompt returns its button as a MenuItem, and the state pictures are reached through
    // MenuItemImage. The cast must succeed before they can be read.
    auto* confirm = dynamic_cast<MenuItemImage*>(prompt->getConfirmButton());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(describe(confirm->getNormalImage()), "text/i_guai1.png");
    EXPECT_EQ(describe(confirm->getSelectedImage()), "text/i_guai2.png");
    EXPECT_EQ(describe(confirm->getDisabledImage()), "text/i_guai2.png");
}

// The tutorial award has a turning picture in addition to its message. It is a child of the prompt
// itself and not of the message holder, so messageOf does not report it and it is checked here.
TEST_F(PromptLayerTest, TheTutorialAwardTurnsAGlowBehindTheDialogAtItsPlace) {
    GameControl* game = showOwner<GameControl>();
    PromptLayer* prompt = open(game, ScreenType::Game);
    prompt->doGuideAward(5);
    Sprite* glow = nullptr;
    // The glow is recognised by its picture among the prompt's direct children. The cast comes
    // first because the other children need not be sprites.
    for (Node* child : prompt->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (sprite && sprite->getPictureName() == "text/i_guang2.png") glow = sprite;
    }
    ASSERT_NE(glow, nullptr);
    // Children with a negative z-order are drawn before their parent and its other children, which
    // puts the glow behind the dialog.
    EXPECT_EQ(glow->getLocalZOrder(), -1);
    Node* place = prompt->getChildByTag(PromptLayer::kGlowTag);
    ASSERT_NE(place, nullptr);
    // The position comes from a separate child tagged kGlowTag, so moving that node in the layout
    // must move the glow with it.
    EXPECT_EQ(glow->getPosition(), place->getPosition());
    host().step(60); // a second: a quarter turn
    // A quarter turn a second is 1.5 degrees a frame, so the tolerance of 3 degrees allows a
    // difference of two frames.
    EXPECT_NEAR(glow->getRotation(), 90.0f, 3.0f);
    // With the first 60 frames this makes 300, or five seconds. A whole turn takes four, so an
    // action that turned once would have ended by now.
    host().step(240); // past a whole turn it keeps going
    // Exactly one action shows both that the turning repeats and that no second one has been
    // started on top of it.
    EXPECT_EQ(glow->getNumberOfRunningActions(), 1);
}

// -- hand-back

enum class Answer { Off, Confirm, BackKey };

// One row describes an answer given to an owner: who owns the dialog, which kind is open, how it
// is closed, and what must follow in the log and on the screen. The kind matters because it sets
// the mark, which together with the type selects the call.
struct HandBackCase {
    const char* name;
    // Given to the prompt as the owner's ScreenType. It is separate from the owner's class because
    // one class can serve two types: the pause menu appears under both 8 and 18.
    int type;
    /// Makes the owner, shows it and blocks it; returns it.
    std::function<ScreenLayer*(HeadlessHost&)> owner;
    std::function<void(PromptLayer*)> kind;
    Answer answer;
    /// The call the log names ("" when the dialog must report that the type has no row).
    const char* call;
    /// What the owner shows afterwards.
    std::function<void(Layer*)> check;
};

// The check functions are defined first and shared by the rows. They receive the owner as a Layer
// and cast it back to its class, so one check can serve several kinds of owner.
std::vector<HandBackCase> handBackCases() {
    // Just the casts that match the owner take effect, and a class without a line here gets
    // nothing but the check that it is still running. A new kind of owner therefore needs its own
    // line, or a screen that stays blocked would pass unnoticed.
    auto unblocked = [](Layer* o) {
        if (auto* s = dynamic_cast<BigLevelMenu*>(o)) { EXPECT_FALSE(s->isBlocked()); }
        if (auto* s = dynamic_cast<SimleLevelMenu*>(o)) { EXPECT_FALSE(s->isBlocked()); }
        if (auto* s = dynamic_cast<GameControl*>(o)) { EXPECT_FALSE(s->isBackGround()); }
        if (auto* s = dynamic_cast<PetParkLayer*>(o)) { EXPECT_FALSE(s->isBlocked()); }
        if (auto* s = dynamic_cast<SelectRoleAndPropMenu*>(o)) { EXPECT_FALSE(s->isBlocked()); }
        if (auto* s = dynamic_cast<SelectRoleAndPet*>(o)) { EXPECT_FALSE(s->isBlocked()); }
        if (auto* s = dynamic_cast<MainAttachLayer*>(o)) { EXPECT_TRUE(!s->isDimmed()); }
        if (auto* s = dynamic_cast<GameOverLayer*>(o)) { EXPECT_FALSE(s->isBlocked()); }
        if (auto* s = dynamic_cast<SelectChallenge*>(o)) { EXPECT_FALSE(s->isBlocked()); }
        if (auto* s = dynamic_cast<ChallengeCount*>(o)) { EXPECT_FALSE(s->isBlocked()); }
        EXPECT_TRUE(o->isRunning());
    };
    // For owners whose blocking is not examined: it is enough that their scene was not replaced.
    auto stays = [](Layer* o) { EXPECT_TRUE(o->isRunning()); };
    // Through a loading screen: the owner's scene has gone.
    auto leaves = [](Layer* o) {
        // The owner can still be asked although its scene has been replaced, because the test
        // holds a reference to it.
        EXPECT_FALSE(o->isRunning());
        EXPECT_NE(dynamic_cast<LoadingLayer*>(Director::getInstance().getRunningScene()->getChildren()[0]), nullptr);
    };
    // The shop stand-in shows only its second blocking flag.
    auto shopBlocked2 = [](bool blocked2) {
        // The value is captured by copy, since the returned function is called after shopBlocked2
        // has ended.
        return [=](Layer* o) {
            auto* shop = dynamic_cast<Shop*>(o);
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->isBlocked2(), blocked2);
        };
    };
    // A pause menu that gets "no" does not become free at once: it is still busy when the check
    // runs, a few frames after the answer.
    auto pauseBack = [](Layer* o) { EXPECT_TRUE(dynamic_cast<PauseLayer*>(o)->isBusy()); };
    // The parameter is auto, so the same function can block owners of different classes, provided
    // setBackGround(true) compiles for them.
    auto dim = [](auto* s) { s->setBackGround(true); };
    auto shop = owner<Shop>([](Shop* s) { s->setBackGround2(true); });
    auto park = owner<PetParkLayer>([](PetParkLayer* s) { s->setBackGround(true, 0, false); });
    // The park's food question confirmed goes on to the meat purchase, under which the park stays blocked.
    auto buysMeat = [](Layer* o) {
        // The park is still blocked because a second dialog has followed the first. The loop looks
        // for that dialog among the children of the running scene, since checking the flag alone
        // would also pass if the park had merely been left blocked.
        EXPECT_TRUE(dynamic_cast<PetParkLayer*>(o)->isBlocked());
        bool dialog = false;
        for (Node* child : Director::getInstance().getRunningScene()->getChildren())
            dialog = dialog || dynamic_cast<PayInfoLayer*>(child) != nullptr;
        EXPECT_TRUE(dialog);
    };
    // The pause menu and the lottery need no preparation before a prompt opens over them, so their
    // setup does nothing.
    auto pause = owner<PauseLayer>([](PauseLayer*) {});
    auto draw = owner<DrawLayer>([](DrawLayer*) {});
    // The shop rows show how type and mark work together. On the close button mark 2 leads to
    // setBackGround2(false), mark 1 to clearPropInformation() and the leave question to
    // reBackBackClicked(false), which keeps the second flag set. Confirm with mark 2 is logged as
    // "nothing" and also keeps the flag. A game has no confirm answer, so Confirm reaches it as
    // setBackGround(false). The row for type 3 has an empty call, as the dialog has no entry for
    // the main screen.
    return {
        {"world map, no mark, Off", 6, owner<BigLevelMenu>(dim), [](PromptLayer* p) { p->bigGateNotOpen(); },
         Answer::Off, "BigLevelMenu::setBackGround(false)", unblocked},
        {"world map, leave, Off", 6, owner<BigLevelMenu>(dim), [](PromptLayer* p) { p->isBack(); }, Answer::Off,
         "BigLevelMenu::reBackBackClicked(false)", unblocked},
        {"world map, leave, Back key", 6, owner<BigLevelMenu>(dim), [](PromptLayer* p) { p->isBack(); },
         Answer::BackKey, "BigLevelMenu::reBackBackClicked(false)", unblocked},
        {"world map, leave, Confirm", 6, owner<BigLevelMenu>(dim), [](PromptLayer* p) { p->isBack(); }, Answer::Confirm,
         "BigLevelMenu::reBackBackClicked(true)", leaves},
        {"gate list, Off", 7, owner<SimleLevelMenu>(dim), [](PromptLayer* p) { p->simleGateNotOpen(); }, Answer::Off,
         "SimleLevelMenu::setBackGround(false)", unblocked},
        {"pause menu (8), Off", 8, pause, [](PromptLayer* p) { p->isReplay(); }, Answer::Off,
         "PauseLayer::reBack2(false)", pauseBack},
        {"game, Off", 9, owner<GameControl>(dim), [](PromptLayer* p) { p->doGamingTip(40); }, Answer::Off,
         "GameControl::setBackGround(false)", unblocked},
        {"game, Back key", 9, owner<GameControl>(dim), [](PromptLayer* p) { p->addNewRole(); }, Answer::BackKey,
         "GameControl::setBackGround(false)", unblocked},
        {"game has no confirm: closed as Off", 9, owner<GameControl>(dim), [](PromptLayer* p) { p->isBack(); },
         Answer::Confirm, "GameControl::setBackGround(false)", unblocked},
        {"pet park, cheer, Off", 11, park, [](PromptLayer* p) { p->isCheer(); }, Answer::Off,
         "mark = 1  PetParkLayer::setBackGround(false, mark, false)", unblocked},
        {"pet park, cheer, Confirm", 11, park, [](PromptLayer* p) { p->isCheer(); }, Answer::Confirm,
         "mark = 1  PetParkLayer::setBackGround(false, mark, true)", unblocked},
        {"pet park, food, Confirm", 11, park, [](PromptLayer* p) { p->specailFood(); }, Answer::Confirm,
         "mark = 2  PetParkLayer::setBackGround(false, mark, true)", buysMeat},
        {"pet park, help, Off", 11, park, [](PromptLayer* p) { p->petParkInformation(); }, Answer::Off,
         "mark = 0  PetParkLayer::setBackGround(false, mark, false)", unblocked},
        {"pet park, leave, Off", 11, park, [](PromptLayer* p) { p->isBack(); }, Answer::Off,
         "PetParkLayer::reBackBackClicked(false)", unblocked},
        {"pet park, leave, Confirm", 11, park, [](PromptLayer* p) { p->isBack(); }, Answer::Confirm,
         "PetParkLayer::reBackBackClicked(true)", leaves},
        {"role and prop menu, Off", 12, owner<SelectRoleAndPropMenu>(dim),
         [](PromptLayer* p) { p->miaoZhunXianInformation(); }, Answer::Off, "SelectRoleAndPropMenu::reBack(0, false)",
         unblocked},
        {"main screen's panel, Off", 13, owner<MainAttachLayer>([](MainAttachLayer* s) { s->setBackGround(true); }),
         [](PromptLayer* p) { p->challengeGateNotOpen(); }, Answer::Off, "MainAttachLayer::reBack()", unblocked},
        {"shop, mark 2, Off", 14, shop, [](PromptLayer* p) { p->miaoZhunXianInformation(); }, Answer::Off,
         "Shop::setBackGround2(false)", shopBlocked2(false)},
        {"shop, mark 1, Off", 14, shop, [](PromptLayer* p) { p->miaoBuddhaRewardInformation(); }, Answer::Off,
         "Shop::clearPropInformation()", shopBlocked2(false)},
        {"shop, leave, Off", 14, shop, [](PromptLayer* p) { p->isBack(); }, Answer::Off,
         "Shop::reBackBackClicked(false)", shopBlocked2(true)},
        {"shop, leave, Confirm", 14, owner<Shop>([](Shop*) {}), [](PromptLayer* p) { p->isChallengeShopBack(); },
         Answer::Confirm, "Shop::reBackBackClicked(true)", leaves},
        {"shop, no leave, Confirm tells nothing", 14, shop, [](PromptLayer* p) { p->miaoZhunXianInformation(); },
         Answer::Confirm, "nothing", shopBlocked2(true)},
        {"results, Off", 15, owner<GameOverLayer>(dim), [](PromptLayer* p) { p->miaoZhunXianInformation(); },
         Answer::Off, "GameOverLayer::setBackGround(false)", unblocked},
        {"challenge selection, no mark, Off", 16, owner<SelectChallenge>(dim), [](PromptLayer* p) { p->notOpen(); },
         Answer::Off, "SelectChallenge::reBack(0, false)", unblocked},
        {"challenge selection, leave, Off", 16, owner<SelectChallenge>(dim), [](PromptLayer* p) { p->isBack(); },
         Answer::Off, "SelectChallenge::reBackBackClicked(false)", unblocked},
        {"challenge selection, leave, Confirm", 16, owner<SelectChallenge>(dim), [](PromptLayer* p) { p->isBack(); },
         Answer::Confirm, "SelectChallenge::reBackBackClicked(true)", leaves},
        {"challenge settlement, Off", 17, owner<ChallengeCount>(dim),
         [](PromptLayer* p) { p->miaoZhunXianInformation(); }, Answer::Off, "ChallengeCount::setBackGround(false)",
         unblocked},
        {"pause menu's question, Off", 18, pause, [](PromptLayer* p) { p->challengeGateOut(); }, Answer::Off,
         "PauseLayer::reBack2(false)", pauseBack},
        {"pause menu's question, Back key", 18, pause, [](PromptLayer* p) { p->isBack(); }, Answer::BackKey,
         "PauseLayer::reBack2(false)", pauseBack},
        {"pause menu's question, Confirm", 18, pause, [](PromptLayer* p) { p->challengeGateReplay(); }, Answer::Confirm,
         "PauseLayer::reBack2(true)", stays},
        {"role selection, Off", 19, owner<SelectRoleAndPet>(dim), [](PromptLayer* p) { p->roleIntruduceById(3); },
         Answer::Off, "SelectRoleAndPet::reBack(0, false)", unblocked},
        {"lottery, Off", 22, draw, [](PromptLayer* p) { p->drawOpenCost("50"); }, Answer::Off,
         "DrawLayer::promptFinish(false)", stays},
        {"lottery, Confirm", 22, draw, [](PromptLayer* p) { p->drawOpenCost("50"); }, Answer::Confirm,
         "DrawLayer::promptFinish(true)", stays},
        {"main screen has no row", 3, owner<MainLayer>([](MainLayer*) {}), [](PromptLayer* p) { p->notOpen(); },
         Answer::Off, "", stays},
    };
}

// Whatever the answer, three things must hold: the owner is told once, or the unknown type is
// logged once; the dialog is destroyed; and the owner ends in the state its row expects.
TEST_F(PromptLayerTest, EachOwnerIsToldItsAnswerByTypeAndMarkAndTheDialogGoes) {
    for (const HandBackCase& c : handBackCases()) {
        SCOPED_TRACE(c.name);
        // The reference keeps the owner alive past the loss of its scene. In the rows that leave
        // through a loading screen the check still calls isRunning() on it, which would otherwise
        // be a use of freed memory.
        RefPtr<ScreenLayer> owner = c.owner(host());
        PromptLayer* prompt = open(owner.get(), c.type);
        ASSERT_NE(prompt, nullptr);
        c.kind(prompt);
        // The Back key is not enabled before the entrance ends, so the rows that use it depend on
        // this wait.
        host().step(30); // past the entrance
        LogCapture log;
        switch (c.answer) {
        case Answer::Off: tap(offButton(prompt)); break;
        case Answer::BackKey:
            host().back();
            host().step(2);
            break;
        case Answer::Confirm:
            // A hidden confirm button cannot be tapped, so its handler is called directly. The
            // shop row with mark 2 goes this way, as its kind hides the button, while the game row
            // opens the leave question, whose button is visible and is tapped.
            if (prompt->getConfirmButton()->isVisible()) tap(prompt->getConfirmButton());
            else {
                prompt->onMenuItemConfirmClicked(nullptr);
                host().step(1);
            }
            break;
        }
        // Looks at the first character of the text: an empty string marks a type for which an
        // error is expected in place of a call.
        if (*c.call) {
            // This text is the part common to the calls, with the type but without the method, so
            // a second call to some other method of the owner would be counted as well. The next
            // check then names the method.
            EXPECT_EQ(log.count("_type = " + std::to_string(c.type) + "  mark = "), 1) << "told exactly once";
            EXPECT_EQ(log.count(c.call), 1);
        } else {
            // The missing entry must not keep the dialog open: the check for its destruction below
            // applies to this row too.
            EXPECT_EQ(log.countErrors("_type = " + std::to_string(c.type) + "  has no hand-back"), 1);
        }
        // The destructor's log entry proves that nothing still holds the dialog, which its absence
        // from the scene would not show. From here on the prompt pointer is dangling and must not
        // be used.
        EXPECT_EQ(log.count("PromptLayer::~PromptLayer"), 1) << "the dialog is removed and freed";
        c.check(owner.get());
        host().step(1);
    }
}

// Confirming this question does not simply hand an answer back: the gate list is left for the
// park. The test follows the whole way, from the loading screen with its target to the park being
// shown.
TEST_F(PromptLayerTest, ConfirmOnTheHiddenGateQuestionLeavesForThePetPark) {
    SimleLevelMenu* gates = showOwner<SimleLevelMenu>();
    gates->setBackGround(true);
    PromptLayer* prompt = open(gates, ScreenType::SimleLevel);
    prompt->hideGateNotOpen(28, {1, 3});
    host().step(30);
    tap(prompt->getConfirmButton());
    // The result is compared with 1 and not merely with "found", so a loading screen that appeared
    // later than expected would fail here.
    ASSERT_EQ(stepUntil([&] { return find<LoadingLayer>() != nullptr; }, 5), 1);
    auto* loading = find<LoadingLayer>();
    // The target is read while the loading screen still exists. Once the park is shown the loading
    // screen has gone and its pointer with it.
    EXPECT_EQ(loading->getNextLayerType(), ScreenType::PetPark);
    // A count above 1 would mean that the confirmation had queued the change of screen more than
    // once.
    EXPECT_EQ(loading->getQueuedCount(), 1u);
    EXPECT_FALSE(isShown<SimleLevelMenu>());
    // Reaching the park is not enough: the loading screen must have gone as well, which shows that
    // the change was completed.
    ASSERT_GT(stepUntil([&] { return isShown<PetParkLayer>() && !isShown<LoadingLayer>(); }), 0);
}

// The key is pressed twice: about five frames into the entrance, when the dialog must stay and the
// game must remain blocked, and again after the entrance, when the same key must close the dialog
// and unblock the game.
TEST_F(PromptLayerTest, TheBackKeyWaitsForTheEntrance) {
    GameControl* game = showOwner<GameControl>();
    game->setBackGround(true);
    PromptLayer* prompt = open(game, ScreenType::Game);
    prompt->isBack();
    host().step(5);
    host().back();
    host().step(2);
    // Checked before the longer wait, so it shows that the early press had no effect while the
    // entrance was running.
    EXPECT_TRUE(isShown<PromptLayer>()) << "the entrance is still running";
    EXPECT_TRUE(game->isBackGround());
    host().step(30);
    host().back();
    host().step(2);
    EXPECT_FALSE(isShown<PromptLayer>());
    EXPECT_FALSE(game->isBackGround());
}

// Releasing the touch and pressing Back would each close the dialog. Both arrive before the same
// step, and one answer alone may reach the owner, since a second would act on a screen that is
// already leaving.
TEST_F(PromptLayerTest, ATapAndAKeyInOneFrameAnswerTheOwnerOnce) {
    SelectChallenge* select = showOwner<SelectChallenge>();
    select->setBackGround(true);
    PromptLayer* prompt = open(select, ScreenType::SelectChallenge);
    prompt->isBack();
    host().step(30);
    LogCapture log;
    MenuItem* confirm = prompt->getConfirmButton();
    // The press gets a frame of its own, so that the release and the key are what fall together in
    // the next one.
    host().touchDown(centreOf(confirm));
    host().step(1);
    host().touchUp(centreOf(confirm));
    host().back();
    host().step(2);
    // The searched text is the common start of the two handlers' names, so a close and a confirm
    // would both be counted. The total of 1 shows that one of them ran, and the next check shows
    // that it was the confirm.
    EXPECT_EQ(log.count("PromptLayer::onMenuItem"), 1);
    EXPECT_EQ(log.count("SelectChallenge::reBackBackClicked(true)"), 1);
}

// The dialog is opened with the type of an ordinary game, but the owner is a class derived from
// it. The call must reach the override, because a tutorial has its own work to do when it is
// unblocked.
TEST_F(PromptLayerTest, ATutorialGameIsUnblockedThroughItsOwnVersion) {
    struct Guide : GuideLayer {
        int unblocked = 0;
        bool setBackGround(bool blocked) override {
            // Counts the unblocking calls alone, so blocking the game in the preparation below
            // leaves the count at 0. The base method is still called, which lets the test check
            // the real flag at the end.
            if (!blocked) ++unblocked;
            return GuideLayer::setBackGround(blocked);
        }
    };
    Guide* guide = showOwner(makeAutoreleased<Guide>());
    guide->setBackGround(true);
    PromptLayer* prompt = open(guide, ScreenType::Game);
    prompt->doGuideWin();
    host().step(30);
    tap(offButton(prompt));
    // Exactly 1: a 0 would mean that the override was bypassed, and a 2 that the owner was told
    // twice.
    EXPECT_EQ(guide->unblocked, 1);
    EXPECT_FALSE(guide->isBackGround());
}

// The type says world map but the owner is another class, so the type alone must not decide the
// call. The error names the class found, and the dialog closes all the same, so a wrong type does
// not leave it standing over the screen.
TEST_F(PromptLayerTest, AnOwnerOfAnotherClassIsLoggedAndNotCalled) {
    // The role information has none of the world map's returns.
    RoleInformation* info = showOwner<RoleInformation>();
    LogCapture log;
    PromptLayer* prompt = open(info, ScreenType::BigLevel);
    prompt->bigGateNotOpen();
    // The handler is called directly, which does not depend on the entrance having ended, so one
    // frame is enough before the result is checked.
    prompt->onMenuItemOffClicked(nullptr);
    host().step(1);
    EXPECT_EQ(log.countErrors("Quarryhook2 PromptLayer onMenuItemOffClicked  _type = 6  owner is RoleInformation"), 1);
    EXPECT_FALSE(isShown<PromptLayer>());
}

} // namespace
} // namespace qh
