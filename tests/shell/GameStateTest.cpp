// Every piece of the game's process-wide state, changed as a run would leave
// it, reads as fresh after one resetGameState.
#include "Classes/shell/GameState.h"

#include <gtest/gtest.h>

#include "Classes/shell/DateManger.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"

#include <functional>

namespace qh {
namespace {

// Each row changes one piece of state and has a probe that tells whether that piece reads as
// fresh. The probes run twice: right after their own change, where they must fail, and after one
// common reset, where they must pass.
TEST(GameStateTest, EveryPieceOfGameStateReadsAsFreshAfterTheReset) {
    // Starting from a reset keeps whatever earlier tests in the same process left behind out of
    // the first probes.
    resetGameState();
    // Checked in this order: the store before anything that makes the profile again.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> isFresh;
    } cases[] = {
        {"store", [] { KeyValueStore::shared().setInt("lastmapid", 3); },
         [] { return KeyValueStore::shared().dump().empty(); }},
        {"director",
         [] {
             Director::getInstance().runWithScene(Scene::create());
             Director::getInstance().mainLoop(1 / 60.0f);
         },
         [] { return !Director::getInstance().getRunningScene(); }},
        {"profile in memory", [] { Player::getInstance()->appendPropNum(2, 5); },
         [] { return Player::getInstance()->getPropNum(2) == 0; }},
        {"profile in the store", [] { DateManger::getInstance()->saveGateOn(2, true); },
         [] { return !DateManger::getInstance()->getGateOn(2); }},
        {"music switches", [] { Player::getInstance()->setMusicEffect(false); },
         [] { return Player::getInstance()->getMusicEffect(); }},
        {"shared counters", [] { Global::getInstance()->appendPropAwardGet(0, 40); },
         [] { return Global::getInstance()->getPropAwardNumById(0) == 0; }},
        {"selected gate", [] { Global::getInstance()->setSelectGateId(17); },
         [] { return Global::getInstance()->getSelectGateId() != 17; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // A change that its probe cannot see would let the row pass after the reset without
        // testing anything, so the probe must first answer false.
        EXPECT_FALSE(c.isFresh()) << "the change shows before the reset";
    }
    resetGameState();
    for (const Case& c : cases) EXPECT_TRUE(c.isFresh()) << c.what;
    // The probes call getInstance and may have made the objects again, so the state is reset once
    // more for the tests that follow.
    resetGameState();
}

} // namespace
} // namespace qh
