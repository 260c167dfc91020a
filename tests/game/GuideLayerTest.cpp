// The tutorial game: its stages (gate, role, hidden controls, saved index, free
// prop, stage 7's gems), stage 5's steps, the end chain from the won prompt to
// the next stage and after stage 7 the world map, the awards kept in one store
// batch, the steps that must not start once the game is over, and what the skill
// and the steps show later, decoded ahead while the stage plays.
#include "game/GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/frontend/MainLayer.h"
#include "Classes/game/Finger.h"
#include "Classes/game/GameAttach.h"
#include "Classes/game/GameHud.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/JewelSkillMagnet.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/SpotLightLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/store/MemoryStore.h"

namespace qh {
namespace {

// A memory store that records, at every write, what a kill at that moment would leave on disk.
class DurableStore : public MemoryStore {
public:
    std::vector<ValueMap> killPoints;

protected:
    bool write(const std::string& key, const Value& value) override {
        killPoints.push_back(durable_);
        const bool ok = MemoryStore::write(key, value);
        if (!inBatch_) durable_ = dump();
        return ok;
    }

public:
    bool beginBatch() override {
        inBatch_ = MemoryStore::beginBatch();
        return inBatch_;
    }
    bool commitBatch() override {
        const bool ok = MemoryStore::commitBatch();
        inBatch_ = false;
        durable_ = dump();
        return ok;
    }

private:
    bool inBatch_ = false;
    ValueMap durable_;
};

class GuideLayerTest : public GameTest {
protected:
    /// A level whose targets are not taught: no step stops its game.
    static constexpr const char* kPlainTarget = "typeid=4006";
    /// Tutorial levels: one step target below the hook's pivot and a far target, 60 s.
    void writeTutorialLevels(const std::string& stepProps = "typeid=4006 guidestep=1") {
        for (int gate = 994; gate <= 999; ++gate) {
            writeLevel(gate, {{400, 200, stepProps}, {700, 100, "typeid=4006"}, {0, 470, kSettings}});
        }
    }
    GuideLayer* startStage(int stage) {
        GuideLayer* guide = holder().getGuideLayer(stage, nullptr);
        if (!guide) return nullptr;
        holder().replaceScene(guide);
        step(2);
        return guide;
    }
    /// Closes the prompt on screen as its button would: it hands the game back and goes.
    void closePrompt(GameControl& game) {
        PromptLayer* prompt = find<PromptLayer>();
        ASSERT_NE(prompt, nullptr);
        prompt->removeFromParent();
        game.setBackGround(false);
        step();
    }
    /// Taps the tutorial's dialogs away, as a player does once each has opened.
    void closeDialogs() {
        for (int i = 0; i < 10 && countOf<GameAttach>() > 0; ++i) {
            host().tap({400, 240});
            step(40);
        }
    }
    /// One frame of a player who reads each dialog for a while, taps at each finger and presses
    /// the spotlit button (the bomb's) unless told not to.
    void playAsNewcomer(GuideLayer& guide, bool pressButton = true) {
        if (++sinceTap_ < 30) return;
        if (countOf<GameAttach>() > 0) host().tap({400, 240});
        else if (guide.getFingerState() == GuideLayer::kThrowTap) host().tap({400, 240});
        else if (pressButton && guide.getFingerState() == GuideLayer::kButtonPress) host().tap({58, 281});
        else return;
        sinceTap_ = 0;
    }
    int sinceTap_ = 0;
    /// Ends the game by its clock and steps to the first entry of its end chain.
    void runOut(GuideLayer& guide) {
        closeDialogs();
        guide.restartClock(1);
        stepUntil([&] { return countOf<PromptLayer>() > 0; }, 400);
    }
    /// The running magnet's JewelSkillStatus, as the game layer holds it; -1 without one.
    static int magnetStatus(GuideLayer& guide) {
        for (Node* child : guide.getChildren()) {
            if (auto* magnet = dynamic_cast<JewelSkillMagnet*>(child)) return magnet->getStatus();
        }
        return -1;
    }
    bool visible(GuideLayer& guide, int tag, int menuItemTag = 0) {
        Node* node = guide.getChildByTag(tag);
        if (node && menuItemTag) node = node->getChildByTag(menuItemTag);
        return node && node->isVisible();
    }
};

TEST_F(GuideLayerTest, EachStageHasItsGateRoleAndHiddenControls) {
    const struct {
        int stage, gate, role;
        bool strength, bomb, hourglass, gemButton;
        int savedIndex;
    } cases[] = {
        {1, 994, Role::kTangseng, false, false, false, false, 1},
        {2, 995, Role::kTangseng, false, false, false, false, 2},
        {3, 996, Role::kTangseng, true, false, false, false, 3},
        {4, 997, Role::kTangseng, true, true, false, false, 4},
        // Stage 5 starts on its first step, which hides as stage 1 does.
        {5, 997, Role::kTangseng, false, false, false, false, 5},
        {6, 998, Role::kSunwukong, true, true, true, false, 6},
        {7, 999, Role::kZhubajie, true, true, true, false, 7},
        // Outside the stages: stage 1's game; the saved index keeps the last real stage.
        {9, 994, Role::kTangseng, false, false, false, false, 7},
    };
    writeTutorialLevels();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        GuideLayer* guide = startStage(c.stage);
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->getGateId(), c.gate);
        EXPECT_EQ(guide->getRoleId(), c.role);
        EXPECT_EQ(guide->getGameLayerType(), GameControl::kTutorialGame);
        EXPECT_EQ(player().getGuideLastIndex(), c.savedIndex);
        EXPECT_EQ(visible(*guide, GameControl::kStrengthMenuTag), c.strength);
        EXPECT_EQ(visible(*guide, GameHud::kStrengthIconTag), c.strength);
        EXPECT_EQ(visible(*guide, GameControl::kGemMenuTag, GameControl::kStrengthMenuTag), c.strength);
        EXPECT_EQ(visible(*guide, GameControl::kBombMenuTag), c.bomb);
        EXPECT_EQ(visible(*guide, GameHud::kBombIconTag), c.bomb);
        EXPECT_EQ(visible(*guide, GameControl::kHourglassMenuTag), c.hourglass);
        EXPECT_EQ(visible(*guide, GameControl::kGemMenuTag, GuideLayer::kGemItemTag), c.gemButton);
        EXPECT_EQ(visible(*guide, GameControl::kGemMenuTag, GuideLayer::kSkillItemTag), c.stage == 7);
        for (int lesson = 2; lesson <= 4; ++lesson) {
            EXPECT_EQ(guide->getFreePropUse(lesson), lesson == c.stage) << lesson;
        }
        EXPECT_EQ(guide->getCheckStep(), 1);
        EXPECT_TRUE(guide->getRole()->getIsHaveAlignment()) << "the aim line is always on";
    }
}

TEST_F(GuideLayerTest, StageSevenLendsGemsInMemoryOnlyAndLeavingPutsTheSavedOnesBack) {
    writeTutorialLevels();
    // Saved: no blue gem (9), two yellow ones (12).
    setProp(9, 0);
    player().savePropNum(9);
    setProp(12, 2);
    player().savePropNum(12);
    GuideLayer* guide = startStage(7);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(player().getPropNum(9), 1);
    EXPECT_EQ(player().getPropNum(12), 0);
    EXPECT_EQ(host().store().getInt("player_propid_12", -1), 2) << "nothing is saved";

    // Left as the pause menu's Menu leaves: the scene goes, the saved counts come back.
    holder().replaceScene(holder().getMainLayer(nullptr));
    step(3);
    EXPECT_EQ(player().getPropNum(9), 0);
    EXPECT_EQ(player().getPropNum(12), 2);
}

TEST_F(GuideLayerTest, StageFiveStepsThroughTheLessonsOfStagesOneToFour) {
    const struct {
        int step, taught;
        bool explained, aim;
        int freeStage;
    } cases[] = {{2, 2, false, true, 2}, {3, 3, false, true, 3}, {4, 4, false, true, 4}, {5, 3, true, false, 0}};
    writeTutorialLevels();
    GuideLayer* guide = startStage(5);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getTaughtStage(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        guide->setCheckStep(c.step);
        EXPECT_EQ(guide->getTaughtStage(), c.taught);
        EXPECT_EQ(guide->getStepExplained(), c.explained);
        EXPECT_EQ(guide->getAimCheckOn(), c.aim);
        if (c.freeStage) EXPECT_TRUE(guide->getFreePropUse(c.freeStage));
        else EXPECT_FALSE(guide->getFreePropUse(3)) << "the bomb lesson again, without a free bomb";
    }
}

TEST_F(GuideLayerTest, TheEndChainsWonPromptAwardNextStageAndAfterSevenTheWorldMap) {
    writeTutorialLevels(kPlainTarget);
    player().setGuideIsFrist(true);
    GuideLayer* guide = startStage(6);
    ASSERT_NE(guide, nullptr);
    const int ingots = player().getPropNum(1);
    runOut(*guide);
    ASSERT_EQ(countOf<PromptLayer>(), 1u) << "the won prompt";
    closePrompt(*guide);
    step();
    EXPECT_EQ(countOf<PromptLayer>(), 1u) << "the award prompt";
    EXPECT_EQ(player().getPropNum(1), ingots + 100);
    EXPECT_TRUE(player().getIsGetAwardByGuideId(6));
    closePrompt(*guide);
    step(2);
    auto* next = find<GuideLayer>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getGuideStage(), 7);

    // Stage 7's award was taken before: the won prompt, then straight on to the world map.
    player().setIsGetAwardByGuideId(7, true);
    runOut(*next);
    closePrompt(*next);
    step(3);
    EXPECT_FALSE(player().getGuideIsFrist());
    EXPECT_EQ(countOf<GuideLayer>(), 0u);
    EXPECT_EQ(player().getPropNum(1), ingots + 100) << "no second award";
}

TEST_F(GuideLayerTest, StageFiveEndedInStepTwoGrantsTheStrengthAwardAfterStepFiveNone) {
    const struct {
        int step;
        int strengthAdded;
    } cases[] = {{2, 5}, {5, 0}};
    writeTutorialLevels(kPlainTarget);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        for (int stage = 1; stage <= 7; ++stage) player().setIsGetAwardByGuideId(stage, c.step == 5 && stage <= 4);
        GuideLayer* guide = startStage(5);
        ASSERT_NE(guide, nullptr);
        guide->setCheckStep(c.step);
        const int strength = player().getPropNum(3);
        runOut(*guide);
        closePrompt(*guide);
        step();
        EXPECT_EQ(countOf<PromptLayer>(), c.strengthAdded ? 1u : 0u);
        EXPECT_EQ(player().getPropNum(3), strength + c.strengthAdded);
    }
}

TEST_F(GuideLayerTest, NoStepStartsOnceTheGameIsOver) {
    // Step targets all around the hook's swing, so one is in its aim every few frames.
    std::vector<LevelObject> level;
    for (int i = 0; i < 9; ++i)
        level.push_back({240.0 + 40 * i, 250, "typeid=4009 guidestep=" + std::to_string(i + 1)});
    level.push_back({0, 470, kSettings});
    writeLevel(997, level);
    for (int stage = 1; stage <= 4; ++stage)
        player().setIsGetAwardByGuideId(stage, true); // the one prompt: the won one
    GuideLayer* guide = startStage(5);
    ASSERT_NE(guide, nullptr);
    guide->setCheckStep(5); // the bomb lesson again: a guided throw at every remaining target
    closeDialogs();
    guide->restartClock(2);
    bool stepDuringEnd = false;
    stepUntil(
        [&] {
            playAsNewcomer(*guide);
            stepDuringEnd |= guide->getIsGameOver() && guide->getFingerState() != GuideLayer::kNoFinger;
            return countOf<PromptLayer>() > 0;
        },
        900);
    EXPECT_FALSE(stepDuringEnd);
    EXPECT_EQ(countOf<PromptLayer>(), 1u) << "the end chain goes on to its won prompt";
}

TEST_F(GuideLayerTest, StageSixExplainsTheSkillOnceTargetsHaveGoneEvenSeveralAtOnce) {
    // The taught target is a barrel between two others: its blast takes them with it.
    writeLevel(998, {{400, 200, "typeid=4001 guidestep=1"},
                     {425, 200, "typeid=4006"},
                     {375, 200, "typeid=4006"},
                     {700, 100, "typeid=4006"},
                     {0, 470, kSettings}});
    GuideLayer* guide = startStage(6);
    ASSERT_NE(guide, nullptr);
    const int atStart = guide->getGate()->getTargetTotalNum();
    ASSERT_GT(stepUntil([&] { return guide->getFingerState() == GuideLayer::kThrowTap; }, 600), 0);
    host().tap({400, 240});
    ASSERT_GT(stepUntil([&] { return guide->getGate()->getTargetTotalNum() < atStart; }, 600), 0);
    EXPECT_LT(guide->getGate()->getTargetTotalNum() + 1, atStart) << "a chain took several";
    step(2);
    EXPECT_EQ(countOf<GameAttach>(), 1u) << "the explanation of the skill";
}

TEST_F(GuideLayerTest, TheMagnetsStepWaitsOnlyForTheWaitingMagnetAndFiresItOnce) {
    // Step targets all around the hook's swing: once the magnet fires, another is soon in its aim.
    std::vector<LevelObject> level;
    for (int i = 0; i < 9; ++i)
        level.push_back({240.0 + 40 * i, 250, "typeid=4009 guidestep=" + std::to_string(i + 1)});
    level.push_back({0, 470, kSettings});
    writeLevel(999, level);
    GuideLayer* guide = startStage(7);
    ASSERT_NE(guide, nullptr);
    // The gem step first: its guided throw switches the aim steps off.
    ASSERT_GT(stepUntil([&] { return guide->getFingerState() == GuideLayer::kThrowTap; }, 600), 0);
    closeDialogs();
    host().tap({400, 240});
    ASSERT_GT(stepUntil([&] { return Global::getInstance()->getHangerStatus() == Hanger::kSwinging; }, 900), 0);
    guide->doJewelSkill();
    step();
    closeDialogs();
    ASSERT_EQ(guide->getJewelSkillType(), JewelSkillSprite::kMagnet);
    ASSERT_GT(stepUntil([&] { return guide->getFingerState() == GuideLayer::kGemTap; }, 900), 0);
    host().tap({400, 240});
    step();
    ASSERT_EQ(magnetStatus(*guide), JewelSkillSprite::kRunning);
    // The magnet holds the hook while it pulls; let it swing on, so only the magnet's own state
    // can tell the step that its tap has been taken.
    guide->getRole()->getHanger()->setStatus(Hanger::kSwinging);
    const size_t stepTargetsLeft = guide->getStepTargetCount();
    const int checkStep = guide->getCheckStep();
    int framesRunning = 0;
    bool askedAgain = false;
    stepUntil(
        [&] {
            ++framesRunning;
            askedAgain |= guide->getFingerState() == GuideLayer::kGemTap;
            return magnetStatus(*guide) != JewelSkillSprite::kRunning;
        },
        900);
    EXPECT_GT(framesRunning, 30) << "the magnet ran long enough to sweep past other step targets";
    EXPECT_FALSE(askedAgain) << "a running magnet is never asked for again";
    EXPECT_EQ(guide->getStepTargetCount(), stepTargetsLeft);
    EXPECT_EQ(guide->getCheckStep(), checkStep);
}

TEST_F(GuideLayerTest, EachButtonStepsHoleAndFingerSitOnItsButtonAndTheHoleShowsItWhole) {
    const struct {
        int stage;
        int itemTag; // of menu 999
    } cases[] = {
        {2, GameControl::kStrengthMenuTag},
        {3, GameControl::kBombMenuTag},
        {4, GameControl::kHourglassMenuTag},
        {6, GuideLayer::kSkillItemTag},
    };
    writeTutorialLevels();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        GuideLayer* guide = startStage(c.stage);
        ASSERT_NE(guide, nullptr);
        ASSERT_GT(stepUntil(
                      [&] {
                          playAsNewcomer(*guide, false);
                          return guide->getSpotLight() != nullptr &&
                                 guide->getFingerState() == GuideLayer::kButtonPress;
                      },
                      1800),
                  0);
        Node* button = guide->getChildByTag(GameControl::kGemMenuTag)->getChildByTag(c.itemTag);
        ASSERT_NE(button, nullptr);
        const Rect on = button->getWorldBoundingBox();
        ClippingNode* clipper = nullptr;
        for (Node* child : guide->getSpotLight()->getChildren())
            if (auto* clipping = dynamic_cast<ClippingNode*>(child)) clipper = clipping;
        ASSERT_NE(clipper, nullptr);
        const Rect local = clipper->getStencil()->getBoundingBox();
        const Vec2 low = clipper->convertToWorldSpace({local.minX(), local.minY()});
        const Vec2 high = clipper->convertToWorldSpace({local.maxX(), local.maxY()});
        // Centred on the button and about its size, so that the button shows whole in it.
        const Rect hole(low.x, low.y, high.x - low.x, high.y - low.y);
        const Vec2 middle((low.x + high.x) / 2, (low.y + high.y) / 2);
        EXPECT_TRUE(on.containsPoint(middle) && hole.containsPoint({on.midX(), on.midY()}) &&
                    hole.size.width >= on.size.width * 0.9f && hole.size.width <= on.size.width * 1.3f)
            << "hole " << low.x << "," << low.y << " to " << high.x << "," << high.y << " button " << on.minX() << ","
            << on.minY() << " to " << on.maxX() << "," << on.maxY();
        EXPECT_TRUE(on.containsPoint(guide->getFinger()->getWorldPosition()));
        EXPECT_EQ(guide->getSpotLight()->getParent(), guide);
        EXPECT_EQ(guide->getSpotLight()->getLocalZOrder(), GuideLayer::kStepZ);
    }
}

TEST_F(GuideLayerTest, TheHourglassWorksAboveAMinuteButNotOnTopOfOneRunning) {
    writeTutorialLevels(kPlainTarget);
    GuideLayer* guide = startStage(6);
    ASSERT_NE(guide, nullptr);
    guide->restartClock(90);
    setProp(4, 2);
    guide->onMenuItemProp3Clicked(nullptr);
    EXPECT_TRUE(guide->getHourglassActive());
    EXPECT_EQ(player().getPropNum(4), 1);
    EXPECT_EQ(countOf<PromptLayer>(), 0u) << "no refusal above 60 s";
    guide->onMenuItemProp3Clicked(nullptr);
    EXPECT_EQ(player().getPropNum(4), 1) << "none spent while one runs";
}

TEST_F(GuideLayerTest, AnAwardAndItsMarkLandTogetherWhereverTheProcessIsKilled) {
    writeTutorialLevels(kPlainTarget);
    player().setIsGetAwardByGuideId(6, false);
    auto store = std::make_unique<DurableStore>();
    DurableStore* durable = store.get();
    KeyValueStore::install(std::move(store));
    GuideLayer* guide = startStage(6);
    ASSERT_NE(guide, nullptr);
    runOut(*guide);
    durable->killPoints.clear();
    closePrompt(*guide);
    ASSERT_TRUE(player().getIsGetAwardByGuideId(6));
    ASSERT_GE(durable->killPoints.size(), 2u) << "the award's saves were seen";
    durable->killPoints.push_back(durable->dump());
    for (const ValueMap& disk : durable->killPoints) {
        const bool marked = disk.count("guide_award_6") && disk.at("guide_award_6").asBool(false);
        const int ingots = disk.count("player_propid_1") ? disk.at("player_propid_1").asInt(0) : 0;
        EXPECT_EQ(marked, ingots == player().getPropNum(1)) << "granted " << ingots << " marked " << marked;
    }
    KeyValueStore::install(nullptr);
}

TEST_F(GuideLayerTest, AStageOutsideTheTutorialTouchesNoFlagOutOfRange) {
    writeTutorialLevels(kPlainTarget);
    std::vector<std::string> errors;
    const int sink = Log::addSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    GuideLayer* guide = startStage(9);
    ASSERT_NE(guide, nullptr);
    for (int lesson = 1; lesson <= 7; ++lesson) EXPECT_FALSE(guide->getFreePropUse(lesson));
    runOut(*guide);
    closePrompt(*guide);
    step(3);
    Log::removeSink(sink);
    for (const std::string& line : errors) EXPECT_EQ(line.find("Guide"), std::string::npos) << line;
}

TEST_F(GuideLayerTest, TheBackKeySendsPauseOnceThePauseButtonAndTheBackgroundNothing) {
    writeTutorialLevels();
    GuideLayer* guide = startStage(6);
    ASSERT_NE(guide, nullptr);
    host().back();
    step(2);
    EXPECT_TRUE(guide->isBackGround());
    EXPECT_EQ(host().bridge().count("pause"), 1);

    guide = startStage(6);
    guide->onMenuItemPauseClicked(nullptr);
    step();
    EXPECT_TRUE(guide->isBackGround());
    guide = startStage(6);
    player().gameLayerBackGround(); // what going to the background does to a running game
    step();
    EXPECT_TRUE(guide->isBackGround());
    EXPECT_EQ(host().bridge().count("pause"), 1);
}

// A stage's game is built without a loading screen: while it plays, what its role's skill and its
// steps show later is decoded ahead, so none of it is decoded in the frame it first shows. A run that
// draws no frame decodes none of it.
TEST_F(GuideLayerTest, WhileAStagePlaysWhatItsSkillAndStepsShowLaterIsDecodedAhead) {
    const struct {
        int stage;
        std::vector<std::string> later;
    } cases[] = {
        {6,
         {"gam/g_wukong.png", "effect/bing.png", "skill/sk_juese.png", "effect/huangouzi/huan1.png",
          "text/i_jiaose.png", "text/i_dianji4.png", "text/i_yuan.png"}},
        // Stage 5 teaches the lessons of stages 1 to 4.
        {5,
         {"gam/g_tang.png", "text/i_zhuazhu.png", "text/i_shiyong.png", "text/i_dianji3.png", "text/i_dashit.png",
          "text/i_zhua.png", "text/i_yuan.png"}},
    };
    for (bool drawing : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("stage " + std::to_string(c.stage) + (drawing ? ", frames drawn" : ", no frame drawn"));
            restartHost();
            Director::getInstance().setDrawing(drawing);
            GuideLayer* guide = startStage(c.stage);
            ASSERT_NE(guide, nullptr);
            std::vector<Texture*> later;
            for (const std::string& name : c.later) {
                later.push_back(TextureCache::shared().getTextureForKey(name));
                ASSERT_NE(later.back(), nullptr) << name << " put ahead";
            }
            auto allDecoded = [&] {
                return std::all_of(later.begin(), later.end(), [](Texture* t) { return t->isDecoded(); });
            };
            auto noneDecoded = [&] {
                return std::none_of(later.begin(), later.end(), [](Texture* t) { return t->isDecoded(); });
            };
            if (drawing) {
                EXPECT_GT(stepUntil(allDecoded, 600), 0);
            } else {
                step(600);
                EXPECT_TRUE(noneDecoded());
            }
        }
    }
}

// The shipped tutorial gates, not written ones: each carries its stage's lesson.
TEST_F(GuideLayerTest, TheShippedSkillStageGuidesACatchOffACloudThenExplainsTheSkill) {
    GuideLayer* guide = startStage(6);
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->getGate()->getStyle(), Gate::kCloudStyle);
    const int atStart = guide->getGate()->getTargetTotalNum();
    ASSERT_GT(stepUntil([&] { return guide->getFingerState() == GuideLayer::kThrowTap; }, 1200), 0)
        << "the hook's swing meets the step target on its cloud";
    host().tap({400, 240});
    ASSERT_GT(stepUntil([&] { return guide->getGate()->getTargetTotalNum() < atStart; }, 900), 0) << "the catch";
    step(2);
    EXPECT_EQ(countOf<GameAttach>(), 1u) << "the explanation of the skill";
}

TEST_F(GuideLayerTest, TheShippedGemStageGuidesTheYellowGemThenTheMagnetsAim) {
    GuideLayer* guide = startStage(7);
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->getStepTargetCount(), 2u);
    ASSERT_GT(stepUntil([&] { return guide->getFingerState() == GuideLayer::kThrowTap; }, 1200), 0);
    closeDialogs();
    host().tap({400, 240});
    ASSERT_GT(stepUntil([&] { return guide->getFingerState() == GuideLayer::kGemTap; }, 3000), 0)
        << "the yellow gem completes the five, the magnet waits and aims at the second step target";
    EXPECT_EQ(guide->getStepTargetCount(), 0u);
}

} // namespace
} // namespace qh
