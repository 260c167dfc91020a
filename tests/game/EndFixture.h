// Fixture for the end of a game and the results screen: the real game launched
// on a headless host with a temporary profile file, a fixed local date and the
// scripted bridge, and a game that has ended with given coins and target, as
// its tick leaves it before gameOver. Helpers walk the end-of-game chain as the
// tick does (one entry, then the overlay it opened is closed) and compare the
// stored profile before and after.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/frontend/DrawLayer.h"
#include "Classes/frontend/Story.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/GameState.h"
#include "Classes/shell/ShellState.h"
#include "engine/base/Clock.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "hosts/headless/HeadlessHost.h"
#include "support/HostFixture.h"
#include "support/TempDirectory.h"

namespace qh {

/// A game at its end: the coins it counted and drew, its target and whether a Buddha light
/// halved it, as the tick leaves them when it calls gameOver.
class EndedGame : public GameControl {
public:
    static EndedGame* create() { return makeAutoreleased<EndedGame>(); }
    void finish(int coins, int target, bool buddhaUsed = false, int ownTarget = 0) {
        Global::getInstance()->appendPropAwardGet(0, coins);
        setEndFigures(coins, target, buddhaUsed);
        if (buddhaUsed) setGateLeastCoin(ownTarget);
    }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    EndedGame() = default;
};

class EndTest : public HostTest {
protected:
    /// 1 June 2014.
    static constexpr LocalDate kToday{114, 5, 1};

    /// Also called again by tables of cases, each on a fresh host and profile.
    void SetUp() override { startIn(Language::English); }
    void startIn(Language language) {
        game_ = nullptr;
        HeadlessOptions options;
        options.config.language = language;
        options.config.storePath = dir_.file("profile" + std::to_string(++profiles_) + ".db");
        startLaunchedHost(options);
        Clock::install(std::make_unique<FixedClock>(0, kToday));
    }
    void TearDown() override {
        game_ = nullptr;
        stopHost();
    }

    static Player& player() { return *Player::getInstance(); }
    static Global& global() { return *Global::getInstance(); }

    /// A game on the gate with role 1, its next gate as its level set it, shown as the running
    /// scene, its awards cleared.
    EndedGame* startGame(int gateId, int nextGateId) {
        Global& g = global();
        g.setSelectGateId(gateId);
        g.setSelectGateType(Global::getMapIdByGateId(gateId));
        g.setSelectRoleId(1);
        g.setSelectGateNextGateId(nextGateId);
        g.initContinuesCount();
        g.initPropAwardGet();
        g.initPetElementGet();
        game_ = EndedGame::create();
        holder().replaceScene(game_.get());
        host_->step(1);
        return game_.get();
    }

    /// What the chain shows after one entry: "prompt" and the message's pictures and numbers,
    /// "notice N", "lottery", "story", "results won" or "results lost"; "" for nothing.
    std::string shown() const {
        if (PromptLayer* prompt = find<PromptLayer>()) {
            std::string text = "prompt";
            if (Node* holder = prompt->getMessageHolder())
                for (Node* child : holder->getChildren()) text += " " + describe(child);
            return text;
        }
        if (InterimPromptLayer* notice = find<InterimPromptLayer>())
            return "notice " + std::to_string(notice->getPromptType());
        if (find<DrawLayer>()) return "lottery";
        if (find<Story>()) return "story";
        if (GameOverLayer* results = find<GameOverLayer>())
            return results->getResult() == 1 ? "results won" : "results lost";
        return "";
    }
    static std::string describe(Node* node) {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) return sprite->getPictureName();
        if (auto* label = dynamic_cast<LabelAtlas*>(node)) return "#" + label->getString();
        return "?";
    }
    /// Closes the prompt or lets the notice end, as the player would.
    void closeOverlay() {
        if (PromptLayer* prompt = find<PromptLayer>()) prompt->onMenuItemOffClicked(nullptr);
        stepUntil([&] { return !find<PromptLayer>() && !find<InterimPromptLayer>(); });
    }
    /// Enters gameOver as the tick does until the chain hands over; what each entry showed.
    std::vector<std::string> walkChain(int limit = 12) {
        std::vector<std::string> stops;
        for (int i = 0; i < limit; ++i) {
            game_->gameOver();
            host_->step(1);
            stops.push_back(shown());
            if (!find<PromptLayer>() && !find<InterimPromptLayer>()) break;
            closeOverlay();
            EXPECT_FALSE(game_->isBackGround()) << "the overlay's close unblocks the game";
        }
        return stops;
    }

    /// The stored profile, each value as text.
    std::map<std::string, std::string> stored() {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : host_->store().dump()) out[key] = text(value);
        return out;
    }
    static std::string text(const Value& value) {
        if (value.type() == Value::Type::Bool) return value.asBool() ? "true" : "false";
        return value.asString();
    }
    /// The keys whose stored value differs from `before`, with their new values.
    std::map<std::string, std::string> changedSince(const std::map<std::string, std::string>& before) {
        std::map<std::string, std::string> changed;
        for (const auto& [key, value] : stored()) {
            auto old = before.find(key);
            if (old == before.end() || old->second != value) changed[key] = value;
        }
        return changed;
    }

    TempDirectory dir_;
    int profiles_ = 0;
    RefPtr<EndedGame> game_;
};

} // namespace qh
