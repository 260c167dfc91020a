// The role dialog over a selection screen: what each view shows per role, a
// recruit with more, as many and fewer ingots than the price (ingots, the
// saved ownership, the notice and what the owner is told), presses while the
// notice plays, and the two buttons that close it.
#include <functional>
#include <string>
#include <vector>

#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shop/RoleInformation.h"
#include "engine/audio/SilentAudio.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "shell/DialogsFixture.h"

namespace qh {
namespace {

// Each test opens the real dialog over a recording owner, presses its buttons by tapping the
// screen, and then compares four places: the player's counts, the saved keys, the audio calls and
// what the owner was told. Opening replaces the owner, so its record starts empty for each dialog,
// while ingots, ownership and audio calls carry over between the cases of a loop and are set or
// cleared there. A recruit is checked twice, while its notice plays and after the notice has
// ended, because the owner hears of it at the end.
constexpr int kIngots = 1;

// A selection screen as the dialog sees it: it records each reBack and undims.
class RecordingOwner : public ScreenLayer {
public:
    static RecordingOwner* create() { return makeAutoreleased<RecordingOwner>(); }
    RecordingOwner() = default;
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    // Recording comes before the undimming, so one call both leaves an entry in refreshes and
    // unblocks the owner, the two effects the tests look for.
    bool reBack(int unused, bool refresh) override {
        refreshes.push_back(refresh);
        return setBackGround(false);
    }
    // One entry per reBack, so comparing with a one-element list also proves that the owner was
    // told exactly once. The tests expect true after a recruit and false after a plain close.
    std::vector<bool> refreshes;
};

class RoleInformationTest : public DialogsTest {
protected:
    enum class View { Unlock, Recruit };

    void SetUp() override {
        DialogsTest::SetUp();
        // The launch writes the first-run profile in its first frames.
        host().step(120);
    }

    /// The dialog of a view over a dimmed owner, its entrance played.
    RoleInformation* open(View view, int roleId) {
        owner_ = showOwner(RecordingOwner::create());
        // Dimmed here, the owner stays blocked until something calls reBack or undims it, which is
        // what the isBlocked checks rely on.
        owner_->setBackGround(true);
        RoleInformation* dialog = holder().getRoleInformation(owner_);
        EXPECT_NE(dialog, nullptr);
        // ASSERT macros need a void function, so this helper records the failure, returns null and
        // leaves the callers to assert on the result.
        if (!dialog) return nullptr;
        holder().addLayerToRunningScene(dialog);
        view == View::Unlock ? dialog->getRoleAboutInfromationByRoleId(roleId)
                             : dialog->getRoleGetInfromationByRoleId(roleId);
        host().step(30);
        return dialog;
    }

    /// What the pictures node shows: a sprite's picture, or a digit label as "strip:text", with
    /// the position, in the order added.
    static std::vector<std::string> pictures(RoleInformation* dialog) {
        std::vector<std::string> shown;
        Node* holder = dialog->getChildByTag(RoleInformation::kPicturesTag);
        // A missing pictures node reads the same as an empty one; role 1 expects an empty list in
        // both views.
        if (!holder) return shown;
        for (Node* child : holder->getChildren()) {
            std::string what;
            if (auto* sprite = dynamic_cast<Sprite*>(child)) what = sprite->getPictureName();
            if (auto* label = dynamic_cast<LabelAtlas*>(child)) what = label->getStripFile() + ":" + label->getString();
            const Vec2 at = child->getPosition();
            // The cast cuts fractions toward zero, so the text compares whole units. A digit label
            // showing 11 at (5, -50) becomes "petsLayer/pet_shuzi.png:11@5,-50".
            shown.push_back(what + "@" + std::to_string(static_cast<int>(at.x)) + "," +
                            std::to_string(static_cast<int>(at.y)));
        }
        return shown;
    }

    static MenuItem* button(Node* root, const std::string& selector) {
        MenuItem* found = nullptr;
        // The lambda calls itself, which needs a named std::function captured by reference. The
        // walk does not stop at a match, so with several the last one visited wins, and with none
        // the result is null.
        std::function<void(Node*)> walk = [&](Node* node) {
            auto* item = dynamic_cast<MenuItem*>(node);
            if (item && item->getSelectorName() == selector) found = item;
            for (Node* child : node->getChildren()) walk(child);
        };
        walk(root);
        return found;
    }
    /// Taps a button where it is drawn (whatever it does, the tap goes where a player's would).
    void press(RoleInformation* dialog, const std::string& selector) {
        MenuItem* item = button(dialog, selector);
        ASSERT_NE(item, nullptr) << selector;
        host().tap(centreOf(item));
        host().step(2);
    }
    void waitForNoticeEnd() {
        EXPECT_GT(stepUntil([&] { return !isShown<InterimPromptLayer>(); }, 400), 0) << "the notice ends";
        host().step(1);
    }

    static Player& player() { return *Player::getInstance(); }
    static void holdIngots(int count) {
        // The player takes a change, not a total, so the difference is added, and it may be
        // negative: 10001 ingots left after a recruit and 9999 wanted gives -2.
        player().appendPropNum(kIngots, count - player().getPropNum(kIngots));
        // Saving keeps the stored count level with the one in memory, so a refused recruit can be
        // checked against the store as well.
        player().savePropNum(kIngots);
    }
    // The default of -1 tells a key that was never written from a stored 0.
    int stored(const std::string& key) { return host().store().getInt(key, -1); }
    // Counts from the last clearCalls, so a test clears the calls before the presses it wants to
    // measure.
    int effects(int id) const {
        int n = 0;
        for (const AudioCall& call : host_->audio().calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(id);
        return n;
    }

    RecordingOwner* owner_ = nullptr;
};

TEST_F(RoleInformationTest, EachViewShowsItsRolesPicturesAndItsOwnButton) {
    // Eleven stars over three gates.
    player().setGateLeverStatusByGateId(1, 3);
    player().setGateLeverStatusByGateId(2, 3);
    player().setGateLeverStatusByGateId(3, 3);
    player().setGateLeverStatusByGateId(4, 2);
    // Gates 1 to 4 give 3 + 3 + 3 + 2 = 11, the number that the unlock views of roles 2 and 3 must
    // draw.
    ASSERT_EQ(player().getStarSum(), 11);
    struct Case {
        View view;
        int roleId;
        std::vector<std::string> pictures;
    } cases[] = {
        {View::Unlock,
         2,
         {"petsLayer/pet_1.png@0,10", "petsLayer/pet_yiyongyou.png@0,-40", "petsLayer/pet_shuzi.png:11@5,-50"}},
        {View::Unlock,
         3,
         {"petsLayer/pet_2.png@0,10", "petsLayer/pet_yiyongyou.png@0,-40", "petsLayer/pet_shuzi.png:11@5,-50"}},
        {View::Unlock, 5, {"petsLayer/pet_3.png@0,10"}},
        {View::Unlock, 1, {}},
        {View::Recruit,
         2,
         {"heros/h_zhaomu.png@-60,0", "heros/h_yuanbao2.png@30,20", "text/i_x.png@70,22",
          "heros/h_zhaomushuzi.png:1000@90,8"}},
        {View::Recruit,
         3,
         {"heros/h_zhaomu.png@-60,0", "heros/h_yuanbao2.png@30,20", "text/i_x.png@70,22",
          "heros/h_zhaomushuzi.png:2000@90,8"}},
        {View::Recruit,
         5,
         {"heros/h_zhaomu.png@-60,0", "heros/h_yuanbao2.png@30,20", "text/i_x.png@70,22",
          "heros/h_zhaomushuzi.png:9999@90,8"}},
        {View::Recruit, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.view == View::Unlock ? "unlock view of role " : "recruit view of role ") +
                     std::to_string(c.roleId));
        RoleInformation* dialog = open(c.view, c.roleId);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getRoleId(), c.roleId);
        EXPECT_EQ(pictures(dialog), c.pictures);
        const bool recruit = c.view == View::Recruit;
        // All three buttons exist in both views and differ in visibility, so this check also
        // guards the pointers used below.
        ASSERT_TRUE(button(dialog, "OnBuy") && button(dialog, "OnUnlock") && button(dialog, "OnOff"));
        EXPECT_EQ(button(dialog, "OnBuy")->isVisible(), recruit);
        EXPECT_EQ(button(dialog, "OnUnlock")->isVisible(), !recruit);
        EXPECT_TRUE(button(dialog, "OnOff")->isVisible());
    }
}

TEST_F(RoleInformationTest, RecruitingTakesThePriceWhenTheIngotsCoverIt) {
    // Each role is tried above its price, exactly at it and one ingot below, which pins the
    // comparison: 1000 ingots buy role 2 and 999 do not.
    struct Case {
        int roleId;
        int ingots;
    } cases[] = {
        {2, 1500},  {2, 1000}, {2, 999},  //
        {3, 2001},  {3, 2000}, {3, 1999}, //
        {5, 20000}, {5, 9999}, {5, 9998},
    };
    for (const Case& c : cases) {
        const int price = Global::getRolePriceByRoleId(c.roleId);
        SCOPED_TRACE("role " + std::to_string(c.roleId) + " for " + std::to_string(price) + " with " +
                     std::to_string(c.ingots));
        const bool bought = c.ingots >= price;
        // An earlier case may have recruited the same role, so ownership is taken back before each
        // one.
        player().setRoleHavingStatusByRoleId(c.roleId, false);
        holdIngots(c.ingots);
        // Cleared before the dialog opens, so the single click expected below also shows that
        // opening it makes none.
        host_->audio().clearCalls();
        RoleInformation* dialog = open(View::Recruit, c.roleId);
        ASSERT_NE(dialog, nullptr);
        // A recruit ends with the dialog gone, so the raw pointer must not be used after the
        // notice; the weak reference can be tested first.
        WeakRef<RoleInformation> watched(dialog);
        press(dialog, "OnBuy");

        // For role 2, 1500 ingots leave 500, while 999 stay 999.
        const int left = bought ? c.ingots - price : c.ingots;
        EXPECT_EQ(player().getPropNum(kIngots), left);
        EXPECT_EQ(stored("player_propid_1"), left);
        EXPECT_EQ(player().getRoleHavingStatusByRoleId(c.roleId), bought);
        EXPECT_EQ(stored("role_having_" + std::to_string(c.roleId)), bought ? 1 : 0);
        auto* note = find<InterimPromptLayer>();
        ASSERT_NE(note, nullptr) << "a notice plays";
        EXPECT_EQ(note->getPromptType(), bought ? InterimPromptLayer::kBought : InterimPromptLayer::kTooFewIngots);
        EXPECT_EQ(note->getForwardType(), ScreenType::RoleInformation);
        EXPECT_EQ(effects(3), 1) << "the click";
        EXPECT_EQ(effects(4), bought ? 1 : 0) << "bought";
        EXPECT_EQ(effects(5), bought ? 0 : 1) << "too few ingots";
        // Ingots and ownership have already changed and been saved by now; the owner's refresh
        // comes later, when the notice ends.
        EXPECT_TRUE(owner_->refreshes.empty()) << "the owner waits for the notice";

        waitForNoticeEnd();
        if (bought) {
            EXPECT_EQ(owner_->refreshes, std::vector<bool>{true}) << "the owner shows the role owned";
            EXPECT_FALSE(owner_->isBlocked());
            EXPECT_FALSE(isShown<RoleInformation>()) << "the dialog closes after a recruit";
        } else {
            EXPECT_TRUE(owner_->refreshes.empty());
            // Nothing has undimmed the owner, because the dialog still lies over it and is ready
            // for another press.
            EXPECT_TRUE(owner_->isBlocked());
            ASSERT_TRUE(watched) << "the dialog stays after too few ingots";
            EXPECT_FALSE(watched.get()->isBusy());
        }
    }
}

TEST_F(RoleInformationTest, PressesWhileTheNoticePlaysDoNothing) {
    // Below the 2000 that role 3 costs, so the first press brings the notice that leaves the
    // dialog open.
    holdIngots(500);
    RoleInformation* dialog = open(View::Recruit, 3);
    ASSERT_NE(dialog, nullptr);
    WeakRef<RoleInformation> watched(dialog);
    host_->audio().clearCalls();
    press(dialog, "OnBuy");
    ASSERT_TRUE(isShown<InterimPromptLayer>());
    // Now the price is covered, so a press that got through would buy the role and leave 3000.
    // With 500 it would have been refused anyway and proved nothing.
    holdIngots(5000);
    for (const char* selector : {"OnBuy", "OnOff"}) {
        SCOPED_TRACE(selector);
        press(dialog, selector);
        // Checked after each press because the next one uses the raw dialog pointer again.
        ASSERT_TRUE(watched);
        EXPECT_EQ(player().getPropNum(kIngots), 5000) << "nothing is spent";
        EXPECT_FALSE(player().getRoleHavingStatusByRoleId(3));
        EXPECT_TRUE(owner_->refreshes.empty()) << "the owner is not told";
    }
    EXPECT_EQ(effects(3), 1) << "only the first press clicks";
    // Exactly one notice, so the ignored presses did not stack a second one on top.
    EXPECT_EQ(host().findAll([](Node* n) { return dynamic_cast<InterimPromptLayer*>(n) != nullptr; }).size(), 1u);

    // Once the notice has ended the dialog takes presses again: Off closes it, the role unowned.
    waitForNoticeEnd();
    ASSERT_TRUE(watched);
    press(watched.get(), "OnOff");
    EXPECT_EQ(owner_->refreshes, std::vector<bool>{false});
    EXPECT_FALSE(owner_->isBlocked()) << "the owner undims";
    EXPECT_FALSE(isShown<RoleInformation>());
    EXPECT_FALSE(player().getRoleHavingStatusByRoleId(3));
}

TEST_F(RoleInformationTest, OffAndUnlockCloseTheDialogAndUndimTheOwner) {
    const struct Case {
        View view;
        // Recruit with "OnUnlock" is left out because that button is hidden in the recruit view.
        const char* selector;
    } cases[] = {{View::Unlock, "OnUnlock"}, {View::Unlock, "OnOff"}, {View::Recruit, "OnOff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        // More than the 9999 that role 5 costs, so a button that bought by mistake would show up
        // in the final count.
        holdIngots(100000);
        RoleInformation* dialog = open(c.view, 5);
        ASSERT_NE(dialog, nullptr);
        host_->audio().clearCalls();
        press(dialog, c.selector);
        EXPECT_EQ(effects(3), 1);
        EXPECT_EQ(owner_->refreshes, std::vector<bool>{false});
        EXPECT_FALSE(owner_->isBlocked());
        EXPECT_FALSE(isShown<RoleInformation>());
        EXPECT_FALSE(isShown<InterimPromptLayer>());
        EXPECT_EQ(player().getPropNum(kIngots), 100000);
    }
}

} // namespace
} // namespace qh
