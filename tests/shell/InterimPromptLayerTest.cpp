// The timed notice: each kind plays its own timeline once, then every owner
// type that opens a notice gets its hand-back exactly once (the shop by its
// sub-type), an unknown type is logged, and the notice always removes itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/Shop.h"
#include "DialogsFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

class InterimPromptLayerTest : public DialogsTest {
protected:
    /// Opens a notice over the owner as the owners do; the sub-type only when given.
    InterimPromptLayer* open(ScreenLayer* owner, int type, int kind, std::optional<int> subType = std::nullopt) {
        // The type tells the notice which class to expect as its owner and so which hand-back to
        // make when it ends.
        InterimPromptLayer* notice = holder().getTempPromptLayer(owner, type);
        EXPECT_NE(notice, nullptr);
        // EXPECT_NE lets the test run on, so a null notice has to be caught here before it is
        // used.
        if (!notice) return nullptr;
        notice->doPromptByType(kind);
        // Without this call the sub-type stays -1, which the shop row without a sub-type relies
        // on.
        if (subType) notice->setPromptType2(*subType);
        holder().addLayerToRunningScene(notice);
        // The notice removes itself when its timeline ends, so the pointer must not be used once
        // framesUntilGone has returned a frame count.
        return notice;
    }
    /// Frames until the notice has left the running scene, or -1.
    int framesUntilGone() {
        // At 60 frames a second 400 frames are over six seconds, far more than the 1.6 s a
        // timeline lasts.
        return stepUntil([&] { return !isShown<InterimPromptLayer>(); }, 400);
    }
    /// The visible pictures of the notice.
    std::vector<std::string> shownPictures(InterimPromptLayer* notice) {
        std::vector<std::string> shown;
        for (Node* child : notice->getChildren()) {
            // Children that are not sprites give null here and are skipped; the names keep the
            // order of the children.
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && sprite->isVisible()) shown.push_back(sprite->getPictureName());
        }
        return shown;
    }
};

TEST_F(InterimPromptLayerTest, EachKindPlaysItsOwnTimelineOnceThenHandsBackOnce) {
    const std::vector<std::pair<int, const char*>> kinds = {
        {1, "tips/t_goumai.png"}, {2, "tips/t_yuanbao.png"}, {3, "tips/t_daoju.png"}, {4, "tips/t_kouliang.png"}};
    for (auto [kind, picture] : kinds) {
        SCOPED_TRACE(kind);
        SelectChallenge* select = showOwner<SelectChallenge>();
        // Owners are blocked while a notice is open, so the hand-back has something to undo.
        select->setBackGround(true);
        LogCapture log;
        InterimPromptLayer* notice = open(select, ScreenType::SelectChallenge, kind);
        // Lets the timeline begin, so that only the board and the picture of this kind are
        // visible.
        host().step(10);
        EXPECT_EQ(shownPictures(notice), (std::vector<std::string>{"tips/t_kuang2.png", picture}));
        EXPECT_TRUE(select->isBlocked());
        // The ten frames already stepped are added back in the checks: 1.6 s at 60 frames a second
        // is 96, which lies within 95 to 100.
        int frames = framesUntilGone();
        // The timelines last 1.6 s.
        EXPECT_GE(frames + 10, 95);
        EXPECT_LE(frames + 10, 100);
        EXPECT_FALSE(select->isBlocked());
        EXPECT_EQ(log.count("SelectChallenge::reBack(0, false)"), 1);
        // Two more seconds are longer than a whole timeline, so a second pass or a second
        // hand-back would show in the log.
        host().step(120);
        EXPECT_EQ(log.count("InterimPromptLayer::doAnimationCompleted"), 1) << "handed back once";
        EXPECT_EQ(log.count("InterimPromptLayer::~InterimPromptLayer"), 1);
    }
}

// One row of the hand-back table: how to build the owner, how to open the notice over it, and what
// must be logged and changed afterwards.
struct HandBackCase {
    const char* name;
    // Usually the owner's own ScreenType; a few rows pass a type that does not fit the owner or
    // has no hand-back.
    int type;
    /// Makes the owner, shows it and blocks it; returns it.
    std::function<ScreenLayer*(HeadlessHost&)> owner;
    int kind;
    // Left empty, setPromptType2 is not called at all.
    std::optional<int> subType;
    /// The call the log names, or the error logged when the owner is told nothing.
    const char* call;
    // Looks at the owner after the notice has gone: unblocked where a hand-back was made, still
    // blocked where it was refused.
    std::function<void(Layer*)> check;
};

std::vector<HandBackCase> handBackCases() {
    // Generic, so it serves each owner class whose setBackGround can be called with a single flag.
    auto dim = [](auto* s) { s->setBackGround(true); };
    // The shop is blocked through its second flag, the one its hand-backs clear, and not through
    // setBackGround.
    auto shop = owner<Shop>([](Shop* s) { s->setBackGround2(true); });
    auto shopBlocked2 = [](bool blocked2) {
        // Captured by value, because the returned check runs long after this call has ended.
        return [=](Layer* o) { EXPECT_EQ(dynamic_cast<Shop*>(o)->isBlocked2(), blocked2); };
    };
    // For owners with no blocked state to look at; the log line alone decides those rows.
    auto none = [](Layer*) {};
    // Sub-types 1 and 2 of the shop make different calls, but both leave it unblocked, so only the
    // log tells them apart. In the last row the type names SelectChallenge while the owner is a
    // GameControl: the notice reports the mismatch and leaves the owner blocked.
    return {
        {"game, props full", 9, owner<GameControl>(dim), 3, std::nullopt, "GameControl::setBackGround(false)",
         [](Layer* o) { EXPECT_FALSE(dynamic_cast<GameControl*>(o)->isBackGround()); }},
        {"game, food full", 9, owner<GameControl>(dim), 4, std::nullopt, "GameControl::setBackGround(false)",
         [](Layer* o) { EXPECT_FALSE(dynamic_cast<GameControl*>(o)->isBackGround()); }},
        {"pet park, bought", 11, owner<PetParkLayer>([](PetParkLayer* p) { p->setBackGround(true, 0, false); }), 1, 0,
         "type2 = 0  PetParkLayer::setBackGround(false, sub-type, false)",
         [](Layer* o) { EXPECT_FALSE(dynamic_cast<PetParkLayer*>(o)->isBlocked()); }},
        {"shop, paid purchase", 14, shop, 1, 1, "Shop::clearPropInformation()", shopBlocked2(false)},
        {"shop, ingot purchase", 14, shop, 2, 2, "Shop::setBackGround2(false)", shopBlocked2(false)},
        {"shop without a sub-type", 14, shop, 3, std::nullopt, "_type2 = -1  not a shop sub-type", shopBlocked2(true)},
        {"results", 15, owner<GameOverLayer>(dim), 1, 1, "GameOverLayer::setBackGround(false)",
         [](Layer* o) { EXPECT_FALSE(dynamic_cast<GameOverLayer*>(o)->isBlocked()); }},
        {"challenge selection", 16, owner<SelectChallenge>(dim), 2, std::nullopt, "SelectChallenge::reBack(0, false)",
         [](Layer* o) { EXPECT_FALSE(dynamic_cast<SelectChallenge*>(o)->isBlocked()); }},
        {"challenge settlement", 17, owner<ChallengeCount>(dim), 4, 1, "ChallengeCount::setBackGround(false)",
         [](Layer* o) { EXPECT_FALSE(dynamic_cast<ChallengeCount*>(o)->isBlocked()); }},
        {"role selection", 19, owner<SelectRoleAndPet>(dim), 1, std::nullopt, "SelectRoleAndPet::reBack(0, false)",
         [](Layer* o) { EXPECT_FALSE(dynamic_cast<SelectRoleAndPet*>(o)->isBlocked()); }},
        {"daily gift", 20, owner<RegisterLayer>([](RegisterLayer*) {}), 3, std::nullopt,
         "RegisterLayer::tempPromptReBack()", none},
        {"role information", 21, owner<RoleInformation>([](RoleInformation*) {}), 1, std::nullopt,
         "RoleInformation::InformationReBack()", none},
        {"main screen has no hand-back", 3, owner<MainLayer>([](MainLayer*) {}), 1, std::nullopt,
         "_type = 3  has no hand-back", none},
        {"gate list has no hand-back", 7, owner<SimleLevelMenu>(dim), 2, std::nullopt, "_type = 7  has no hand-back",
         [](Layer* o) { EXPECT_TRUE(dynamic_cast<SimleLevelMenu*>(o)->isBlocked()); }},
        {"no owner type", -1, owner<GameControl>(dim), 3, std::nullopt, "_type = -1  has no hand-back",
         [](Layer* o) { EXPECT_TRUE(dynamic_cast<GameControl*>(o)->isBackGround()); }},
        {"an owner of another class", 16, owner<GameControl>(dim), 2, std::nullopt, "_type = 16  owner is GameControl",
         [](Layer* o) { EXPECT_TRUE(dynamic_cast<GameControl*>(o)->isBackGround()); }},
    };
}

TEST_F(InterimPromptLayerTest, EveryOwnerTypeGetsItsHandBackOnceAndTheNoticeAlwaysGoes) {
    for (const HandBackCase& c : handBackCases()) {
        SCOPED_TRACE(c.name);
        // Held until the end of the loop body, because the check reads the owner after the notice
        // has gone.
        RefPtr<ScreenLayer> owner = c.owner(host());
        // Starts after the owner has been built and blocked, so that calls made during the setup
        // are not counted.
        LogCapture log;
        InterimPromptLayer* notice = open(owner.get(), c.type, c.kind, c.subType);
        ASSERT_NE(notice, nullptr);
        // The helper answers -1 when the notice never leaves, so this also catches a notice that
        // stays.
        ASSERT_GT(framesUntilGone(), 0);
        host().step(2);
        // Exactly one: 0 would mean a lost hand-back, 2 a repeated one.
        EXPECT_EQ(log.count(c.call), 1);
        EXPECT_EQ(log.count("InterimPromptLayer::~InterimPromptLayer"), 1);
        c.check(owner.get());
    }
}

TEST_F(InterimPromptLayerTest, ATutorialGameIsUnblockedThroughItsOwnVersion) {
    // Counts the unblocking calls and passes each call on, so the layer still behaves as a
    // GuideLayer.
    struct Guide : GuideLayer {
        int unblocked = 0;
        bool setBackGround(bool blocked) override {
            // Only unblocking is counted; the blocking call made by the test below must not add to
            // it.
            if (!blocked) ++unblocked;
            return GuideLayer::setBackGround(blocked);
        }
    };
    Guide* guide = showOwner(makeAutoreleased<Guide>());
    guide->setBackGround(true);
    // The tutorial is opened with the same type as an ordinary game, so the hand-back has to reach
    // the override through the virtual call.
    open(guide, ScreenType::Game, InterimPromptLayer::kPropsFull);
    ASSERT_GT(framesUntilGone(), 0);
    EXPECT_EQ(guide->unblocked, 1);
}

TEST_F(InterimPromptLayerTest, AnotherKindIsLoggedAndStartsNothing) {
    // Kinds run from 1 to 4; both neighbours of that range give an empty name rather than null.
    EXPECT_STREQ(InterimPromptLayer::timelineName(0), "");
    EXPECT_STREQ(InterimPromptLayer::timelineName(5), "");
    EXPECT_STREQ(InterimPromptLayer::timelineName(4), "kouliang");
    GameControl* game = showOwner<GameControl>();
    game->setBackGround(true);
    LogCapture log;
    // Kind 5 is refused, but the notice still joins the scene.
    InterimPromptLayer* notice = open(game, ScreenType::Game, 5);
    EXPECT_EQ(log.countErrors("Quarryhook2 InterimPromptLayer doPromptByType  _type = 5  not in 1..4"), 1);
    // About twice the 96 frames a timeline takes. With no timeline there is no completion, so the
    // notice stays, shows no picture and leaves the game blocked.
    host().step(200);
    EXPECT_TRUE(isShown<InterimPromptLayer>());
    EXPECT_TRUE(shownPictures(notice).empty());
    EXPECT_TRUE(game->isBackGround());
}

} // namespace
} // namespace qh
