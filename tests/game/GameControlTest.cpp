// The game controller on the headless host: the clock, the end of a game, the
// prop buttons and their timers, gem collection and the gem count invariant,
// the pause, input handled once, the words beside the HUD's numbers, and the
// put-off pictures decoded while a game plays.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/game/Explosive.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/game/ScoreAppendEffect.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "engine/assets/PicturePreloader.h"
#include "engine/assets/TextureCache.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "game/GameFixture.h"
#include "hosts/common/WordedPicture.h"

namespace qh {
namespace {

// Two targets on the same height, enough for a test to hold one while another is left. Destroying
// both is one of the ways to end the game.
const std::vector<LevelObject> kTwoTargets = {{300, 100, "typeid=4006"}, {500, 100, "typeid=4006"}};

/// Profile count + this game's counter of a gem: what the player holds for it.
int gemsOwned(int gem) {
    return Player::getInstance()->getPropNum(gem) + Global::getInstance()->getPropAwardNumById(gem);
}

// Reads the digits on a prop button. A missing menu or label gives an empty string, so the
// comparison fails with a message instead of a crash.
std::string countOnButton(GameControl& game, int menuTag) {
    Node* menu = game.getChildByTag(menuTag);
    auto* label = menu ? dynamic_cast<LabelAtlas*>(menu->getChildByTag(GameControl::kPropCountTag)) : nullptr;
    return label ? label->getString() : "";
}

/// The game's own digit label of a strip, placed last (the live one of a redrawn value).
LabelAtlas* labelOf(GameControl& game, const std::string& strip) {
    // Keeps overwriting the result, so the last matching child wins: a redrawn value can leave an
    // older label of the same strip among the children.
    LabelAtlas* found = nullptr;
    for (Node* child : game.getChildren()) {
        auto* label = dynamic_cast<LabelAtlas*>(child);
        if (label && label->getStripFile() == strip) found = label;
    }
    return found;
}

class GameControlTest : public GameTest {
protected:
    // Writes the given settings as one more level object, stores the level as gate 1 and builds
    // the game from it. The result can be null, so callers assert on it before they use it.
    CountingGame* playLevel(const char* settings, const std::vector<LevelObject>& objects = kTwoTargets) {
        std::vector<LevelObject> level = objects;
        level.push_back({0, 470, settings});
        writeLevel(1, level);
        CountingGame* game = buildGame(1);
        if (game) settle(*game);
        return game;
    }
    // Changes only the targets' status; the game finds out on its next tick that none is left.
    static void destroyTargets(GameControl& game) {
        for (const RefPtr<Target>& target : game.getTargets()) target->setStatus(Target::kDestroyed, nullptr);
    }
    static Hanger& hook(GameControl& game) { return *game.getRole()->getHanger(); }
};

TEST_F(GameControlTest, TheClockTakesOneSecondPerSecondAndAtMostOnePerFrame) {
    CountingGame* game = playGame(kTwoTargets);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLeaveTime(), 60);
    seconds(1); // the first tick of play was the second's first frame
    EXPECT_EQ(game->getLeaveTime(), 59) << "the first second shown lasts a second";
    // Calls the tick directly with 2.5 s. Only one second may go, so a stalled frame cannot eat up
    // the player's time.
    game->doAction(2.5f);
    EXPECT_EQ(game->getLeaveTime(), 58) << "a long frame takes one second only";
    EXPECT_FLOAT_EQ(global().getTimeRatio(), 2.0f) << "the frame ratio is capped";
}

TEST_F(GameControlTest, TheLastFiveSecondsTickAndTheGameEndsOnceHalfASecondAndASecondLater) {
    // Six seconds leave one second without a tick sound before the last five begin.
    CountingGame* game = playLevel("typeid=999 coins=500 time=6 map=11 scene=1 tips=0");
    ASSERT_NE(game, nullptr);
    const std::string tick = MusicControl::effectFile(22), timeUp = MusicControl::effectFile(21);
    // Clears the sounds played while the game was starting, so the counts below cover the clock
    // alone.
    host().audio().clearCalls();
    ASSERT_GT(stepUntil([&] { return game->getIsGameOver(); }, 8 * 60), 0);
    EXPECT_EQ(game->getLeaveTime(), 0);
    EXPECT_EQ(effectsPlayed(tick), 5);
    EXPECT_EQ(effectsPlayed(timeUp), 1);
    const int endFrame = frame_;
    // gameOver is due after 90 frames. Waiting 180 leaves as many again in which a second call
    // would be noticed.
    seconds(3);
    EXPECT_EQ(game->gameOvers, 1);
    EXPECT_NEAR(game->gameOverFrame - endFrame, 90, 1) << "gameOver follows the end by 1.5 s";
}

// The end condition is reached once, whichever way it comes, and the game then ignores its pause.
TEST_F(GameControlTest, EveryWayToTheEndEntersGameOverOnce) {
    enum Way { kClock, kTargets, kBoth, kClockThenBackground };
    const struct {
        const char* name;
        Way way;
    } cases[] = {{"clock", kClock},
                 {"targets", kTargets},
                 {"both in one frame", kBoth},
                 {"clock, then the background", kClockThenBackground}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartHost();
        CountingGame* game = playLevel("typeid=999 coins=500 time=2 map=11 scene=1 tips=0");
        ASSERT_NE(game, nullptr);
        game->finishRoleSkillEffect(); // the role's skill runs longer than the game
        ASSERT_EQ(game->getRole()->getSkillStatus(), Role::kSkillActive);
        if (c.way == kTargets) {
            destroyTargets(*game);
        } else if (c.way == kBoth) {
            // The frame on which the clock reaches 0 also clears the last target.
            ASSERT_GT(stepUntil([&] { return game->getLeaveTime() == 1; }, 120), 0);
            while (static_cast<int>(game->clockCount() - 1.0f / 60) >= 1) step();
            destroyTargets(*game);
        }
        ASSERT_GT(stepUntil([&] { return game->getIsGameOver(); }, 4 * 60), 0);
        const int endFrame = frame_;
        const int secondsLeft = game->getLeaveTime();
        if (c.way == kClockThenBackground) player().gameLayerBackGround();
        seconds(4);
        EXPECT_EQ(game->gameOvers, 1);
        EXPECT_NEAR(game->gameOverFrame - endFrame, 90, 1);
        EXPECT_EQ(game->getLeaveTime(), secondsLeft) << "the clock stops at the end";
        EXPECT_NE(game->getRole()->getSkillStatus(), Role::kSkillActive) << "the end ends the role's skill";
        EXPECT_EQ(countOf<PauseLayer>(), 0u) << "an ended game does not pause";
    }
}

// Tapping a prop button spends the prop only with stock and its condition met; the tap never
// also reaches the game, so the hook stays where it was.
TEST_F(GameControlTest, EachPropButtonWithAndWithoutStock) {
    const struct {
        const char* name;
        Vec2 button;
        int propId, menuTag, stock;
        bool holdsCatch;
        bool spent;
    } cases[] = {
        {"bomb", {58, 281}, 2, GameControl::kBombMenuTag, 1, true, true},
        {"bomb without stock", {58, 281}, 2, GameControl::kBombMenuTag, 0, true, false},
        {"bomb with nothing held", {58, 281}, 2, GameControl::kBombMenuTag, 1, false, false},
        {"strength", {58, 191}, 3, GameControl::kStrengthMenuTag, 1, false, true},
        {"strength without stock", {58, 191}, 3, GameControl::kStrengthMenuTag, 0, false, false},
        {"hourglass", {58, 96}, 4, GameControl::kHourglassMenuTag, 1, false, true},
        {"hourglass without stock", {58, 96}, 4, GameControl::kHourglassMenuTag, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartHost();
        setProp(c.propId, c.stock);
        CountingGame* game = playGame(kTwoTargets);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(countOnButton(*game, c.menuTag), std::to_string(c.stock));
        if (c.holdsCatch) hook(*game).grab(game->getTargets()[0].get());
        const int secondsLeft = game->getLeaveTime();
        host().tap(c.button);
        step();
        EXPECT_EQ(hook(*game).getStatus(), Hanger::kSwinging) << "the button's tap does not throw the hook";
        const int left = c.spent ? c.stock - 1 : c.stock;
        EXPECT_EQ(player().getPropNum(c.propId), left);
        EXPECT_EQ(countOnButton(*game, c.menuTag), std::to_string(left));
        const bool started = c.propId == 2   ? game->getExplosive() != nullptr
                             : c.propId == 3 ? game->getStrengthActive()
                                             : game->getHourglassActive();
        EXPECT_EQ(started, c.spent);
        if (c.propId == 4) { EXPECT_EQ(game->getLeaveTime(), c.spent ? secondsLeft + 15 : secondsLeft); }
    }
}

TEST_F(GameControlTest, TheHourglassIsRefusedAboveAMinuteWithOnePromptPerRun) {
    setProp(4, 3);
    // 61 is the first value above the limit; the other hourglass tests start at 60, where the prop
    // is accepted.
    CountingGame* game = playLevel("typeid=999 coins=500 time=61 map=11 scene=1 tips=0");
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getLeaveTime(), 61);
    player().setMoonLightTipCount(1);
    game->onMenuItemProp3Clicked(nullptr);
    EXPECT_EQ(countOf<PromptLayer>(), 1u);
    // The first prompt has blocked the game. Unblocking it by hand makes sure the second click is
    // judged by the clock and not turned away because the game stands still.
    game->setBackGround(false);
    game->onMenuItemProp3Clicked(nullptr);
    step();
    // The first prompt is still open, so a count of one means that no second prompt was added.
    // Neither refusal costs an hourglass.
    EXPECT_EQ(countOf<PromptLayer>(), 1u) << "the second refusal is silent";
    EXPECT_EQ(player().getPropNum(4), 3);
    EXPECT_EQ(game->getLeaveTime(), 61);
}

TEST_F(GameControlTest, StrengthAndHourglassRunFifteenSeconds) {
    setProp(3, 1);
    setProp(4, 1);
    CountingGame* game = playGame(kTwoTargets);
    ASSERT_NE(game, nullptr);
    // The speed without the prop, needed to check both the gain of 30 and its complete removal at
    // the end.
    const int speed = hook(*game).getSpeedSelf();
    game->onMenuItemProp2Clicked(nullptr);
    game->onMenuItemProp3Clicked(nullptr);
    EXPECT_EQ(hook(*game).getSpeedSelf(), speed + 30);
    // The 15 seconds are added at once: 60 + 15 = 75.
    EXPECT_EQ(game->getLeaveTime(), 75);
    // 14.9 s and then 0.2 s more put the checks just before and just after the 15 s limit. Both
    // props were started on the same frame, so they end together.
    seconds(14.9f);
    EXPECT_TRUE(game->getStrengthActive());
    EXPECT_TRUE(game->getHourglassActive());
    seconds(0.2f);
    EXPECT_FALSE(game->getStrengthActive());
    EXPECT_FALSE(game->getHourglassActive());
    EXPECT_EQ(hook(*game).getSpeedSelf(), speed);
    EXPECT_EQ(game->getLeaveTime(), 60) << "the added seconds count down like the others";
}

// Gems picked up fly to their slots; a duplicate is dropped; the fifth starts gem mode and a gem
// skill, whose announcement spends the five. Profile + counter = gems held between frames throughout.
TEST_F(GameControlTest, GemsCollectedToFiveKeepTheirCount) {
    CountingGame* game = playGame(kTwoTargets);
    ASSERT_NE(game, nullptr);
    // For each of the five gems, ids 9 to 13, the profile count plus this game's counter must
    // equal what the game shows as held.
    auto invariantHolds = [&] {
        for (int gem = 9; gem <= 13; ++gem) {
            if (gemsOwned(gem) != game->getHeldGem(gem)) return false;
        }
        return true;
    };
    for (int gem = 9; gem <= 12; ++gem) {
        global().appendPropAwardGet(gem, 1);
        step();
        EXPECT_TRUE(invariantHolds()) << "gem " << gem;
        // The gems are collected in order, so the lowest one still lacking is always the next:
        // after 9 it is 10, and after 12 it is 13.
        EXPECT_EQ(game->getMinUnhavingJewelId(), gem + 1);
    }
    // Gem 9 is already held, so the extra one must vanish from the counter within a frame;
    // otherwise owned and held would differ.
    global().appendPropAwardGet(9, 1);
    step();
    EXPECT_EQ(gemsOwned(9), 1) << "the duplicate is dropped";
    EXPECT_FALSE(game->getIsJewel());
    global().appendPropAwardGet(13, 1);
    step();
    EXPECT_TRUE(game->getIsJewel());
    EXPECT_EQ(game->getHeldGem(13), 1) << "held at once; the skill waits for its fly-in";
    // Held gem 13 falls to 0 when the announcement spends the set. The ten-second limit covers the
    // fly-in before it.
    ASSERT_GT(stepUntil([&] { return game->getHeldGem(13) == 0; }, 600), 0);
    EXPECT_NE(game->getJewelSkillType(), -1);
    // Spending has to lower the owned counts and the held gems together, so the rule is checked
    // again at zero.
    EXPECT_TRUE(invariantHolds());
    for (int gem = 9; gem <= 13; ++gem) EXPECT_EQ(game->getHeldGem(gem), 0) << "the five are spent";
}

// The pause moves the game's gems into the profile, so they count once whether the player leaves
// from the pause menu or the game ends; a bought gem skill spends none.
TEST_F(GameControlTest, GemsSurvivePauseAndPurchase) {
    CountingGame* game = playGame(kTwoTargets);
    ASSERT_NE(game, nullptr);
    // Two gems that do not complete a set, so no gem skill starts and spends them before the
    // pause.
    global().appendPropAwardGet(10, 1);
    global().appendPropAwardGet(11, 1);
    step();
    // The back key pauses the running game, and the same key pressed again resumes it from the
    // pause menu.
    host().back();
    step();
    ASSERT_EQ(countOf<PauseLayer>(), 1u);
    EXPECT_EQ(host().bridge().count(BridgeMessage::kPause), 1);
    for (int gem : {10, 11}) {
        // The gem moves rather than being copied: the profile rises to 1 as the game's counter
        // falls to 0, and the held gem stays. Left in both places, it would be counted twice.
        EXPECT_EQ(player().getPropNum(gem), 1);
        EXPECT_EQ(global().getPropAwardNumById(gem), 0);
        EXPECT_EQ(game->getHeldGem(gem), 1);
    }
    EXPECT_EQ(global().getGetJewelCount(), 2) << "moving the counter is not a pickup";
    // The menu has to finish its entrance before the second press of the back key.
    seconds(0.5f); // the pause menu's entrance
    host().back();
    ASSERT_GT(stepUntil([&] { return countOf<PauseLayer>() == 0 && !game->isBackGround(); }, 120), 0);
    EXPECT_EQ(host().bridge().count(BridgeMessage::kPause), 1) << "the release went to the pause menu only";
    // Reports a bought gem skill directly. Unlike a set of five, it must leave gems 10 and 11
    // held.
    game->payJewelSuccess();
    step();
    for (int gem : {10, 11}) EXPECT_EQ(game->getHeldGem(gem), 1) << "a bought skill spends no gems";
    // Run over all five ids, so the three gems never collected must agree at 0 too.
    for (int gem = 9; gem <= 13; ++gem) EXPECT_EQ(gemsOwned(gem), game->getHeldGem(gem));
}

// The gem button sells the gem skill under its own PayId.
TEST_F(GameControlTest, TheGemButtonAsksForTheGemSkillsPayId) {
    CountingGame* game = playGame(kTwoTargets);
    ASSERT_NE(game, nullptr);
    game->onMenuItemGemClicked(nullptr);
    step();
    PayInfoLayer* pay = find<PayInfoLayer>();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->getPayId(), 7);
}

TEST_F(GameControlTest, ATapThrowsTheHookOnceAndOnlyOnceTheGameRuns) {
    writeLevel(1, {{300, 100, "typeid=4006"}, {0, 470, kSettings}});
    // Uses buildGame without playLevel, because the first tap has to arrive before the game has
    // settled.
    CountingGame* game = buildGame(1);
    ASSERT_NE(game, nullptr);
    host().tap({400, 200});
    step();
    EXPECT_EQ(hook(*game).getStatus(), Hanger::kSwinging) << "no throw before the count-down";
    // Both conditions are needed: the game must be unblocked and the count-down gone from the
    // scene before a tap may count as a throw.
    ASSERT_GT(stepUntil([&] { return !game->isBackGround() && countOf<CountDownEffect>() == 0; }, 300), 0);
    step();
    host().tap({400, 200});
    step();
    EXPECT_EQ(hook(*game).getStatus(), Hanger::kThrown);
}

TEST_F(GameControlTest, TheClockLabelShrinksWithItsDigitsAroundTheClock) {
    CountingGame* game = playGame(kTwoTargets);
    ASSERT_NE(game, nullptr);
    const Vec2 clock = game->getChildByTag(GameControl::kClockTag)->getPosition();
    // The offset is the unscaled one times the scale. Across, it is 13 plus 10 for each further
    // digit: 13 * 1.2 = 15.6 for "9", 23 for "60" and 33 * 0.8 = 26.4 for "100". Down, it is 17
    // times the scale.
    const struct {
        int seconds;
        float scale, dx, dy;
    } cases[] = {{9, 1.2f, -15.6f, -20.4f}, {60, 1.0f, -23, -17}, {100, 0.8f, -26.4f, -13.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        game->setLeaveTime(c.seconds);
        // Looked up again for every value, since setting the time can replace the label and leave
        // an earlier pointer out of date.
        LabelAtlas* label = labelOf(*game, "gam/g_shijianshuzi.png");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(c.seconds));
        EXPECT_FLOAT_EQ(label->getScale(), c.scale);
        EXPECT_NEAR(label->getPositionX() - clock.x, c.dx, 1e-3);
        EXPECT_NEAR(label->getPositionY() - clock.y, c.dy, 1e-3);
    }
}

// The bar keeps the full bar's left edge and never grows beyond full; each change of the coins
// flies in once and is gone 1.5 s later.
TEST_F(GameControlTest, TheCoinBarFillsFromTheLeftUpToFull) {
    CountingGame* game = playGame(kTwoTargets);
    ASSERT_NE(game, nullptr);
    auto* bar = dynamic_cast<Sprite*>(game->getChildByTag(GameControl::kCoinBarTag));
    ASSERT_NE(bar, nullptr);
    // The layout's bar: 200 points wide, centred on x = 400 when full.
    const float width = 200, fullX = 400;
    const struct {
        int coins;
        float shown;
    } cases[] = {{250, 0.5f}, {600, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // Adds only the difference, as the counter accumulates: 250 first, then 350 to reach 600.
        // Each case is therefore a single change, with one flying number.
        global().appendPropAwardGet(0, c.coins - global().getPropAwardNumById(0));
        step();
        EXPECT_EQ(labelOf(*game, "gam/g_guankashuzi.png")->getString(), std::to_string(c.coins));
        EXPECT_NEAR(bar->getTextureRect().size.width, width * c.shown, 1e-3);
        // At 250 coins the bar is 100 wide and centred on 350, so its left edge is 350 - 50 = 300,
        // the same as 400 - 100 when full. At 600 coins the width stays at 200.
        EXPECT_NEAR(bar->getPositionX() - width * c.shown / 2, fullX - width / 2, 1e-3) << "the left edge stays";
        EXPECT_EQ(countOf<ScoreAppendEffect>(), 1u);
        // Just past the 1.5 s that the flying number lasts, which also clears it away before the
        // next case counts again.
        seconds(1.6f);
        EXPECT_EQ(countOf<ScoreAppendEffect>(), 0u);
    }
}

// The coins over the target and the map and gate numbers carry their words, just left of them on
// their rows, in the player's language.
TEST_F(GameControlTest, TheCoinsAndTheGateNumberHaveTheirWordsBeside) {
    CountingGame* game = playGame(kTwoTargets);
    ASSERT_NE(game, nullptr);
    global().appendPropAwardGet(0, 1234 - global().getPropAwardNumById(0));
    step();
    LabelAtlas* coins = labelOf(*game, "gam/g_guankashuzi.png");
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->getString(), "1234");
    // The map number: the leftmost number of the row below the coins.
    LabelAtlas* map = nullptr;
    for (Node* child : game->getChildren())
        if (auto* label = dynamic_cast<LabelAtlas*>(child); label && label->getStripFile() == coins->getStripFile() &&
                                                            label->getPositionY() < coins->getPositionY() - 10 &&
                                                            (!map || label->getPositionX() < map->getPositionX()))
            map = label;
    ASSERT_NE(map, nullptr);
    for (const auto& [words, number] :
         {std::pair{"gam/g_zi_jinbi.png", coins}, std::pair{"gam/g_zi_guanka.png", map}}) {
        SCOPED_TRACE(words);
        Node* caption = host().findNode([&](Node* n) {
            auto* sprite = dynamic_cast<Sprite*>(n);
            return sprite && sprite->getPictureName() == words && sprite->isVisible();
        });
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(WordedPicture::isWorded(words));
        const Rect box = caption->getWorldBoundingBox(), digits = number->getWorldBoundingBox();
        EXPECT_NEAR(box.midY(), digits.midY(), 2);
        EXPECT_LT(box.maxX(), digits.minX());
        EXPECT_LT(digits.minX() - box.maxX(), 30);
    }
}

TEST_F(GameControlTest, APropCountAbove99Shows99) {
    setProp(2, 150);
    CountingGame* game = playGame(kTwoTargets);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(countOnButton(*game, GameControl::kBombMenuTag), "99");
    // The limit applies to the label only; the profile keeps the real count.
    EXPECT_EQ(player().getPropNum(2), 150);
}

TEST_F(GameControlTest, AGateWithoutALevelGoesBackToTheGateList) {
    LogCapture log;
    CountingGame* game = buildGame(91);
    // Even without a level the game object is made; the failure shows as one logged error and the
    // change of scene a few frames later.
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(log.countErrors("gate 91 cannot be played"), 1);
    step(3);
    EXPECT_NE(find<SimleLevelMenu>(), nullptr);
    // The game has left the scene by now, so the pointer from buildGame must not be used after the
    // steps.
    EXPECT_EQ(find<GameControl>(), nullptr);
}

TEST_F(GameControlTest, ThePrincessHidesWhatStandsNearHerInARealGame) {
    CountingGame* game = playGame({{300, 200, "typeid=5005"}, {0, 0, "typeid=4003"}, {0, 0, "typeid=4003"}});
    ASSERT_NE(game, nullptr);
    // These two counts confirm how the level was sorted: the 5005 object is a moving target and
    // the two 4003 objects are still ones. The indexing below relies on it.
    ASSERT_EQ(game->getDynamicTargets().size(), 1u);
    ASSERT_EQ(game->getTargets().size(), 2u);
    // Her place is taken from the armature, and the two targets are then set around it, so the
    // result does not depend on where the level put them.
    const Vec2 at = game->getDynamicTargets()[0]->getArmature()->getPosition();
    Target* near = game->getTargets()[0].get();
    Target* far = game->getTargets()[1].get();
    near->setPosition(at.x + 100, at.y);
    // 200 points below her is out of reach, while 100 to the side is within it. The far target
    // shows that she hides only what is near.
    far->setPosition(at.x, at.y - 200);
    step(2);
    EXPECT_FALSE(near->isVisible()) << "the game hands her hiding on to its gate";
    EXPECT_TRUE(far->isVisible());
}

// A game decodes put-off pictures while it plays, but only a small budget's worth a frame, so a frame of
// play stays cheap however many wait; and none while its opening slides the HUD in, the frames that
// draw the most.
TEST_F(GameControlTest, APlayingGameDecodesPutOffPicturesASmallBudgetsWorthAFrameAfterItsOpening) {
    constexpr int kSide = 8;
    constexpr long kMostAFrame = GameControl::kPlayPixelBudget / (kSide * kSide + PicturePreloader::kPixelsPerPicture);
    Director::getInstance().setDrawing(true);
    writeLevel(1, {{700, 100, "typeid=4006"}, {0, 470, kSettings}});
    GameControl* game = buildGame(1);
    ASSERT_NE(game, nullptr);
    // What the game put off itself goes first: only the pictures below wait.
    while (TextureCache::shared().decodeNextPending()) continue;
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(grey, nullptr, SDL_MapRGBA(grey->format, 90, 90, 90, 255));
    std::vector<Texture*> waiting;
    for (int i = 0; i < 4 * kMostAFrame; ++i) {
        const std::string name = "waiting" + std::to_string(i) + ".png";
        PngWriter::write(grey, levels_.file(name));
        waiting.push_back(TextureCache::shared().addImage(name));
    }
    SDL_FreeSurface(grey);
    int openingFrames = 0;
    long before = 0;
    for (int frame = 1; frame <= 600 && before < static_cast<long>(waiting.size()); ++frame) {
        step();
        const long now = std::count_if(waiting.begin(), waiting.end(), [](Texture* t) { return t->isDecoded(); });
        if (game->getAnimationManager()->getRunningSequenceName() == "zc") {
            ++openingFrames;
            EXPECT_EQ(now, 0) << "frame " << frame << " of the opening";
        }
        EXPECT_LE(now - before, kMostAFrame) << "frame " << frame;
        before = now;
    }
    EXPECT_GT(openingFrames, 10);
    EXPECT_EQ(before, static_cast<long>(waiting.size())) << "all decoded in the end";
}

} // namespace
} // namespace qh
