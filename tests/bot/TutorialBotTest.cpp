// The bot plays the tutorial as a newcomer: from a first run's Story press it
// goes through the stages the main screen starts it on, taps where the hand
// points, presses each spotlit button, fires the role skill and the magnet when
// told, and reaches the world map with the tutorial done and each award saved once.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "bot/BotRun.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/hook/Hanger.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/game/RoleSkillEffect.h"
#include "Classes/hook/JewelSkillMagnet.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"

namespace qh {
namespace {

// A first run's three stages, with their dialogs and prompts, take well under this.
constexpr int kMaxFrames = 60 * 60 * 8;
constexpr int kSeed = 3;
// PropIds: ingots, bomb, strength potion, hourglass.
constexpr int kIngots = 1;
constexpr int kBomb = 2;
constexpr int kStrength = 3;
constexpr int kHourglass = 4;

std::string propKey(int propId) { return "player_propid_" + std::to_string(propId); }

// What a run of the tutorial showed: the stages played, the spotlit buttons pressed (by the
// stage that teaches them), whether the role skill and the magnet ran, and what was saved.
struct TutorialSeen {
    std::set<int> stages;
    std::set<int> pressed;
    bool skillRan = false;
    bool magnetRan = false;
    // Per PropId, the sum of the saved count's rises: what was granted, whatever was spent.
    std::map<int, int> granted;

    void watch(int stage, const GuideLayer& guide, int lastFinger) {
        stages.insert(stage);
        if (lastFinger == GuideLayer::kButtonPress && guide.getFingerState() == GuideLayer::kNoFinger) {
            pressed.insert(guide.getTaughtStage());
        }
    }
};

class TutorialBotTest : public testing::Test {
protected:
    /// Stage 7 lends four gems: its guided throw must take the fifth, the yellow one, to start the
    /// magnet, and a second step target must be left for the magnet's own step.
    static bool magnetStepPossible() {
        std::ifstream file(std::string(QH_TEST_ASSET_ROOT) + "/common/tmx/999.tmx");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::regex object("<object [^>]*>([\\s\\S]*?)</object>");
        int stepTargets = 0;
        bool yellowIsOne = false;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), object); it != std::sregex_iterator(); ++it) {
            const std::string body = (*it)[1];
            if (body.find("name=\"guidestep\"") == std::string::npos) continue;
            ++stepTargets;
            yellowIsOne |= body.find("name=\"typeid\" type=\"int\" value=\"4015\"") != std::string::npos;
        }
        return yellowIsOne && stepTargets >= 2;
    }
    static GuideLayer* guideOf(BotRun& run) {
        auto found = SceneReader::findAll<GuideLayer>(run.host().runningScene());
        return found.empty() ? nullptr : found.front();
    }
    static bool onTop(BotRun& run, const char* screen) {
        ScreenLayer* top = SceneReader::topScreen(run.host().runningScene());
        return top && std::string(top->className()) == screen;
    }
    static bool anyOf(BotRun& run, bool (*look)(Node*)) {
        bool seen = false;
        SceneReader::visit(run.host().runningScene(), [&](Node* n) { seen = seen || look(n); });
        return seen;
    }

    /// Steps the bot until `done`, watching the tutorial and the saved prop counts while it runs.
    bool playWatching(BotRun& run, TutorialSeen& seen, const std::function<bool()>& done) {
        std::map<int, int> saved;
        for (int prop : {kIngots, kBomb, kStrength, kHourglass})
            saved[prop] = store().getInt(propKey(prop), Player::getInstance()->getPropNum(prop));
        int lastFinger = GuideLayer::kNoFinger;
        return run.playUntil(
            [&] {
                if (GuideLayer* guide = guideOf(run)) {
                    seen.watch(guide->getGuideStage(), *guide, lastFinger);
                    lastFinger = guide->getFingerState();
                    seen.skillRan |= anyOf(run, [](Node* n) { return dynamic_cast<RoleSkillEffect*>(n) != nullptr; });
                    seen.magnetRan |= anyOf(run, [](Node* n) {
                        auto* magnet = dynamic_cast<JewelSkillMagnet*>(n);
                        return magnet && magnet->getStatus() == JewelSkillSprite::kRunning;
                    });
                }
                // Only the tutorial's: the main screen's daily gift comes before it.
                const bool inTutorial = guideOf(run) != nullptr;
                for (auto& [prop, before] : saved) {
                    const int now = store().getInt(propKey(prop), Player::getInstance()->getPropNum(prop));
                    if (inTutorial && now > before) seen.granted[prop] += now - before;
                    before = now;
                }
                return done();
            },
            kMaxFrames);
    }
    static KeyValueStore& store() { return KeyValueStore::shared(); }
};

TEST_F(TutorialBotTest, AFirstRunPlaysTheTutorialToTheWorldMapAndSavesEachAwardOnce) {
    BotRun run(kSeed, 0, true);
    run.setHashing(false);
    ASSERT_TRUE(Player::getInstance()->getGuideIsFrist());
    TutorialSeen seen;
    ASSERT_TRUE(playWatching(run, seen, [&] { return onTop(run, "BigLevelMenu"); }))
        << "no world map after " << run.host().frame() << " frames";

    // A first run starts at the mixed stage, which teaches the first four lessons, then 6 and 7.
    EXPECT_EQ(seen.stages, (std::set<int>{5, 6, 7}));
    EXPECT_EQ(seen.pressed, (std::set<int>{2, 3, 4, 6})) << "the strength, bomb, hourglass and skill buttons";
    EXPECT_TRUE(seen.skillRan);

    const ValueMap saved = run.profile();
    auto savedInt = [&](const std::string& key) { return saved.count(key) ? saved.at(key).asInt(-1) : -1; };
    auto savedBool = [&](const std::string& key) { return saved.count(key) && saved.at(key).asBool(false); };
    EXPECT_FALSE(savedBool("GuideFirst"));
    EXPECT_EQ(savedInt("guide_last_index"), 7);
    // Stage 5 pays the awards of the lessons it runs (1 to 4); its own never, as it ends in the bomb's.
    for (int stage = 1; stage <= 7; ++stage)
        EXPECT_EQ(savedBool("guide_award_" + std::to_string(stage)), stage != 5) << stage;
    // Granted once each: 100 ingots for stage 1, 5 of each prop for 2 to 4, 100 and 200 for 6 and 7.
    const std::map<int, int> awards = {{kIngots, 400}, {kStrength, 5}, {kBomb, 5}, {kHourglass, 5}};
    EXPECT_EQ(seen.granted, awards);
}

TEST_F(TutorialBotTest, InStageSevenTheBotTakesTheGemAndFiresTheMagnetWhereTheHandPoints) {
    if (!magnetStepPossible()) {
        GTEST_SKIP() << "tmx/999.tmx needs the yellow gem (4015) and one more target marked as step targets "
                        "for the magnet's step";
    }
    BotRun run(kSeed, 0, true);
    run.setHashing(false);
    GuideLayer* stage = QuarryhookScene::getInstance()->getGuideLayer(7, nullptr);
    ASSERT_NE(stage, nullptr);
    QuarryhookScene::getInstance()->replaceScene(stage);
    TutorialSeen seen;
    const bool ended = playWatching(run, seen, [&] { return seen.magnetRan || onTop(run, "BigLevelMenu"); });
    ASSERT_TRUE(ended) << "stage 7 neither fired the magnet nor ended";
    EXPECT_TRUE(seen.magnetRan);
}

} // namespace
} // namespace qh
