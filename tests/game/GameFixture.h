// Fixture for the game controller's tests: a headless host with a memory store
// and the scripted bridge, levels written inline into a temporary folder that
// is searched before the game's assets, and a game built from "guide1.lyti" as
// the screen factory builds it, of a class that counts its gameOver entries.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "Classes/game/CountDownEffect.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/Gate.h"
#include "Classes/hook/Role.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderRegistry.h"
#include "game/GateFixture.h"
#include "shell/ScreensFixture.h"
#include "support/TempDirectory.h"

namespace qh {

/// A game whose gameOver is counted; like the settlement's first step it blocks the game.
class CountingGame : public GameControl {
public:
    static CountingGame* create() { return makeAutoreleased<CountingGame>(); }
    void gameOver() override {
        ++gameOvers;
        gameOverFrame = frame ? *frame : -1;
        setBackGround(true);
    }
    int gameOvers = 0;
    int gameOverFrame = -1;
    const int* frame = nullptr;

    float clockCount() const { return getClockCount(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    CountingGame() = default;
};

class GameTest : public ScreensTest {
protected:
    /// Settings of a level: 60 s, a target of 500 coins, map 1, gate 1, no tip.
    static constexpr const char* kSettings =
        "typeid=999 coins=500 time=60 nextscene=2 nextscene2=-1 map=11 scene=1 tips=0";

    void SetUp() override {
        ScreensTest::SetUp();
        restartHost();
    }

    /// A new host and clean shell and engine state; the written levels stay.
    void restartHost() {
        host_.reset();
        resetGameState();
        startBare();
        FileUtils::shared().setSearchPaths({levels_.path(), "EN", "common"});
        frame_ = 0;
    }

    /// Writes the level of a gate id into the searched temporary folder.
    void writeLevel(int gateId, const std::vector<LevelObject>& objects) {
        std::filesystem::create_directories(levels_.file("tmx"));
        std::ofstream(levels_.file(Gate::fileOf(gateId))) << levelText(objects);
    }

    /// Builds the game as the factory does and puts it in the running scene, not yet ticked.
    CountingGame* buildGame(int gateId, int roleId = Role::kTangseng) {
        LoaderRegistry registry;
        registry.addClass<CountingGame>("lytLayerPlay");
        LayoutReader::Result read = LayoutReader::read("guide1.lyti", registry);
        auto* game = dynamic_cast<CountingGame*>(read.root.get());
        if (!game) return nullptr;
        game->frame = &frame_;
        game->setAnimationManager(read.animationManager.get());
        game->setLoadingLayer(nullptr);
        game->setGameControl(gateId, roleId);
        host().runningScene()->addChild(game);
        return game;
    }

    /// A game on a level of the objects with kSettings, stepped past its count-down.
    CountingGame* playGame(const std::vector<LevelObject>& objects) {
        std::vector<LevelObject> level = objects;
        level.push_back({0, 470, kSettings});
        writeLevel(1, level);
        CountingGame* game = buildGame(1);
        if (!game) return nullptr;
        settle(*game);
        return game;
    }

    /// Steps past the count-down and through the first tick of play.
    void settle(GameControl& game) {
        stepUntil([&] { return countOf<CountDownEffect>() == 0 && !game.isBackGround() && frame_ > 2; }, 300);
        step();
    }
    /// Steps frames of 1/60 s, counting them.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host().step(1);
            ++frame_;
        }
    }
    /// Steps whole seconds.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
    int stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }

    static Player& player() { return *Player::getInstance(); }
    static Global& global() { return *Global::getInstance(); }
    /// Sets a prop's profile count (not saved).
    static void setProp(int propId, int count) { player().appendPropNum(propId, count - player().getPropNum(propId)); }
    int effectsPlayed(const std::string& file) const {
        int n = 0;
        for (const AudioCall& call : host_->audio().calls()) n += call.op == "playEffect" && call.file == file;
        return n;
    }

    TempDirectory levels_{"qh-game"};
    int frame_ = 0;
};

} // namespace qh
