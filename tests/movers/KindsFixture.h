// Fixture for the tests of the moving kinds: the hook tests' scene, layer and
// game, kinds built by id and put on the layer as the gate puts them, one frame
// of the hook and the movers, and the game's coins.
#pragma once

#include "Classes/movers/DynamicTargetAnimal.h"
#include "Classes/movers/DynamicTargetHuoHuaLian.h"
#include "Classes/movers/DynamicTargetPearlShell.h"
#include "Classes/movers/DynamicTargetShell.h"
#include "Classes/movers/DynamicTargetStar.h"
#include "Classes/shell/MusicControl.h"
#include "engine/base/Log.h"
#include "hook/HookFixture.h"

namespace qh {

class KindsTest : public HookTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        HookTest::SetUp();
        Global::getInstance()->initPropAwardGet();
    }

    /// An empty layer and a fresh game, for tests that loop over cases.
    void restartGame() {
        layer->removeAllChildren();
        resetGame();
        Global::getInstance()->initPropAwardGet();
        audio_->clearCalls();
    }

    /// A kind built at the level corner x, y, as the factory builds it.
    static DynamicTarget* make(int id, double x, double y, int type = 0) {
        switch (id) {
        case DynamicTargetPearlShell::kId: return DynamicTargetPearlShell::create(type, x, y);
        case DynamicTargetShell::kId: return DynamicTargetShell::create(x, y);
        case DynamicTargetHuoHuaLian::kId: return DynamicTargetHuoHuaLian::create(type, x, y);
        case DynamicTargetStar::kId: return DynamicTargetStar::create(type, x, y);
        default: return DynamicTargetAnimal::create(id, type, x, y);
        }
    }

    /// The mover on the layer with its own picture, in the game's list.
    template <typename T> T* put(T* mover) {
        layer->addChild(mover->getArmature());
        if (Node* own = mover->getAttachedFigure()) layer->addChild(own);
        game.movers.emplace_back(mover);
        return mover;
    }
    DynamicTarget* put(int id, double x, double y, int type = 0) { return put(make(id, x, y, type)); }

    /// One frame of the movers, as the gate ticks them.
    void tickMovers(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            for (size_t m = 0; m < game.movers.size(); ++m) game.movers[m]->doAction(kFrame, &game);
        }
    }
    /// One frame of the hook and the movers.
    void step(Hanger& hook) {
        tick(hook);
        tickMovers();
    }
    /// Frames of the hook and the movers until the hook swings again; the frames it took.
    int stepUntilSwinging(Hanger& hook, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            step(hook);
            if (hook.getStatus() == Hanger::kSwinging) return i;
        }
        return -1;
    }

    static int coins() { return Global::getInstance()->getPropAwardNumById(0); }
    int effectsOf(int sound) const {
        int n = 0;
        for (const AudioCall& call : audio_->calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(sound);
        return n;
    }
};

} // namespace qh
