// Feeds arbitrary bytes to the gate loader as a level's map text: the gate is
// read into a game layer and ticked a few frames with its clouds moving and
// its targets stepping, then freed with the layer. Nothing in a level file may
// crash the game, leak or trip a sanitizer.
#include "Classes/game/Gate.h"
#include "Classes/game/GateGame.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/shell/Global.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/tilemap/TileMapNode.h"
#include "engine/tilemap/TmxReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

class FuzzGame : public qh::GateGame {
public:
    const std::vector<qh::RefPtr<qh::Target>>& getTargets() const override { return gate ? gate->getTargets() : none; }
    const std::vector<qh::RefPtr<qh::DynamicTarget>>& getDynamicTargets() const override {
        return gate ? gate->getDynamicTargets() : noMovers;
    }
    void addExplode(int, double, double) override {}
    void setLiuGuangVisiable(int, bool) override {}
    int getMinUnhavingJewelId() const override { return 9; }
    void setRoleStatus(int) override {}
    qh::Node* getGameLayer() const override { return layer.get(); }
    int getCurrMapId() const override { return mapId; }
    bool hasFrames() const override { return gate && !gate->getFrames().empty(); }
    void setIsFrameMoving(bool moving) override {
        if (gate) gate->setIsFrameMoving(moving);
    }
    void setIsDynamicTargetMoving(bool moving) override {
        if (gate) gate->setIsDynamicTargetMoving(moving);
    }
    void setIsTiming(bool) override {}
    int getType() const override { return type; }
    void setLeastCoin(int) override {}
    void setLeaveTime(int) override {}
    void setCurrMapId(int m) override { mapId = m; }
    void setCurrSceneId(int) override {}
    void setTipId(int) override {}

    // Not owned. It is null before the gate exists and again before it is destroyed, and the
    // methods that use it check for that.
    qh::Gate* gate = nullptr;
    qh::RefPtr<qh::Layer> layer;
    int type = 1;
    int mapId = 0;
    std::vector<qh::RefPtr<qh::Target>> none;
    std::vector<qh::RefPtr<qh::DynamicTarget>> noMovers;
};

// A plain mover of the level's id and type, as the game's own kinds start from: the gate reads the
// id back (a cloud's movers, for one), so a stand-in without it is no level the game plays.
qh::DynamicTarget* makeMover(int id, int startType, double x, double y) {
    if (id < 5001 || id > 5017) return nullptr;
    return qh::makeAutoreleased<qh::DynamicTarget>(id, startType, x, y);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::Log::setEcho(false);
    // Silent audio and an in-memory store keep the run free of sound output and of saved state on
    // disk.
    qh::AudioEngine::install(std::make_unique<qh::SilentAudio>());
    qh::KeyValueStore::install(std::make_unique<qh::MemoryStore>());
    qh::Global::getInstance()->setTimeRatio(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        FuzzGame game;
        game.type = data[0] % 3 + 1; // the tutorial game reads its steps
        game.layer = qh::Layer::create();
        if (qh::TileMapNode* map = qh::TileMapNode::create(qh::TmxReader::parse(text, "tmx/1.tmx"))) {
            qh::Gate gate(1, makeMover);
            game.gate = &gate;
            gate.initSelf(&game, map);
            for (int frame = 0; frame < 3; ++frame) gate.doAction(1.0f / 60, &game);
            game.gate = nullptr;
        }
        game.layer->removeAllChildren();
    }
    qh::AutoreleasePool::current().drain();
    return 0;
}
