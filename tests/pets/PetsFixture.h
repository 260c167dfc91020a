// Fixture for the pets' tests: a headless host with the game's assets, a store
// that records what is written to it, no shell singletons before and after,
// and a layer of the running scene that holds the pets built by PetManager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/pets/Pet.h"
#include "Classes/pets/PetManager.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "shell/ScreensFixture.h"
#include "shell/ShellStateFixture.h"

namespace qh {

class PetsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        restart();
    }
    /// A new host, store and layer, with clean shell and engine state; for tests that loop over cases.
    void restart() {
        layer_ = nullptr;
        host_.reset();
        resetGameState();
        Scene* scene = startBare();
        auto store = std::make_unique<RecordingStore>();
        store_ = store.get();
        KeyValueStore::install(std::move(store));
        layer_ = Layer::create();
        scene->addChild(layer_.get());
    }
    void TearDown() override {
        layer_ = nullptr;
        ScreensTest::TearDown();
    }

    static Player& player() { return *Player::getInstance(); }
    static int full(int element) { return Global::getPetHeartFull(element); }

    /// An owned pet with hearts (young below full, grown at full).
    static void own(int element, int hearts) {
        player().setPetHaving(element, true);
        player().appendPetHeart(element, hearts - player().getPetHeart(element));
    }
    /// The factory's pet of an element, placed in the running scene.
    Pet* build(int element) {
        Pet* pet = PetManager::getPetByElementId(element);
        if (pet) layer_->addChild(pet);
        return pet;
    }
    /// One frame of the host (actions, skeletons) beside a pet tick of dt.
    int tick(Pet& pet, float dt) {
        host().step(1);
        return pet.doAction(dt);
    }
    /// The pet's results for a sequence of ticks.
    std::vector<int> ticks(Pet& pet, const std::vector<float>& dts) {
        std::vector<int> results;
        for (float dt : dts) results.push_back(tick(pet, dt));
        return results;
    }
    int timesPlayed(int soundEffectId) {
        int n = 0;
        for (const AudioCall& call : host().audio().calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(soundEffectId);
        return n;
    }
    RecordingStore& store() { return *store_; }
    int stored(const std::string& key, int fallback = -99) const { return store_->getInt(key, fallback); }

    RefPtr<Layer> layer_;
    RecordingStore* store_ = nullptr;
};

} // namespace qh
