// Fixture for the hook, rope and target tests: a fresh shell state with silent
// audio, a running scene holding a game layer, the hook's pivot at the top
// middle, and a small game that holds the targets and records what the hook
// and the targets ask of it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/shell/Global.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "shell/ShellStateFixture.h"

namespace qh {

/// An explosion the game was asked for.
struct ExplodeCall {
    int type;
    double x, y;
};

class TestHookGame : public HookGame {
public:
    const std::vector<RefPtr<Target>>& getTargets() const override { return targets; }
    const std::vector<RefPtr<DynamicTarget>>& getDynamicTargets() const override { return movers; }
    size_t getCatchCount() const override { return movers.size(); }
    Catch* getCatchAt(size_t i) const override { return movers[i].get(); }
    void addExplode(int type, double x, double y) override { explodes.push_back({type, x, y}); }
    void setLiuGuangVisiable(int button, bool visible) override { lit[button & 1] = visible; }
    int getMinUnhavingJewelId() const override { return minMissingGem; }
    void setRoleStatus(int status) override {
        roleStatuses.push_back(status);
        if (onRoleStatus) onRoleStatus(status);
    }
    Node* getGameLayer() const override { return layer; }
    int getCurrMapId() const override { return mapId; }
    bool hasFrames() const override { return withFrames; }
    void setIsFrameMoving(bool moving) override { framesMoving = moving; }
    void setIsDynamicTargetMoving(bool moving) override { moversMoving = moving; }
    void setIsTiming(bool timing) override { clockRunning = timing; }
    void setIsJewel(bool on) override { jewel = on; }
    void setJewelSkillType(int type) override { jewelSkillType = type; }
    void setLiZiTeXiaoVisible(bool visible) override { flyInsVisible = visible; }
    Role* getRole() const override { return role; }

    /// Explosions of one ExplodeType so far.
    int explodesOf(int type) const {
        int n = 0;
        for (const ExplodeCall& e : explodes) n += e.type == type;
        return n;
    }

    std::vector<RefPtr<Target>> targets;
    std::vector<RefPtr<DynamicTarget>> movers;
    std::vector<ExplodeCall> explodes;
    std::vector<int> roleStatuses;
    /// Hands the status on to the game's role, where a test has one.
    std::function<void(int)> onRoleStatus;
    bool lit[2] = {false, false};
    int minMissingGem = 9;
    Node* layer = nullptr;
    int mapId = 1;
    bool withFrames = false;
    bool framesMoving = true;
    bool moversMoving = true;
    bool clockRunning = true;
    bool jewel = false;
    int jewelSkillType = -1;
    bool flyInsVisible = true;
    Role* role = nullptr;
};

class HookTest : public ShellStateTest {
protected:
    static constexpr double kPivotX = 400;
    static constexpr double kPivotY = 440;

    void SetUp() override {
        ShellStateTest::SetUp();
        FileUtils::shared().addSearchPath("common");
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        layer = Layer::create();
        scene->addChild(layer);
        game.layer = layer;
        Global::getInstance()->setcentreX(kPivotX);
        Global::getInstance()->setcentreY(kPivotY);
        Global::getInstance()->setTimeRatio(1);
    }

    /// A fresh game on the same layer.
    void resetGame() {
        game = TestHookGame();
        game.layer = layer;
    }

    /// A target of the id centred on (x, y), on the layer and in the game's list.
    Target* addTarget(int id, double x, double y) {
        Target* target = Target::create(x, y, id, 0, 0);
        target->setPosition(static_cast<float>(x), static_cast<float>(y));
        layer->addChild(target);
        game.targets.emplace_back(target);
        return target;
    }

    /// The roles' hook (arc radius 32, rope distance 10, swing 2, own speed 9, map speed 10), on the layer.
    Hanger* addHook(int speedScene = 10, int type = 0) {
        Hanger* hook = Hanger::create(32, 10, 2, 9, speedScene, type);
        layer->addChild(hook);
        layer->addChild(hook->getRope());
        return hook;
    }

    /// Throws the hook straight down (or at the angle).
    static void throwAt(Hanger& hook, double angle = 270) {
        hook.setAngle(angle);
        hook.setStatus(Hanger::kThrown);
    }

    /// Steps the hook and the targets one frame of 1/60 s, as the gate does.
    void tick(Hanger& hook) {
        hook.doAction(1.0f / 60, &game);
        for (size_t i = 0; i < game.targets.size(); ++i) game.targets[i]->doAction(1.0f / 60, &game);
    }

    /// Ticks until the hook swings again (at most n frames); the frames it took.
    int tickUntilSwinging(Hanger& hook, int n = 2000) {
        for (int i = 1; i <= n; ++i) {
            tick(hook);
            if (hook.getStatus() == Hanger::kSwinging) return i;
        }
        return -1;
    }

    Layer* layer = nullptr;
    TestHookGame game;
};

} // namespace qh
