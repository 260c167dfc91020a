// Fixture for the panels over the main screen and the game: the real game on a
// headless host (as for the common dialogs), a fixed clock, a seeded random
// source, and helpers to find a layout's buttons by their tags and tap them.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/shell/MusicControl.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "shell/DialogsFixture.h"
#include "shell/ShellStateFixture.h"

namespace qh {

/// A recording store that starts with another store's values, none of them recorded.
class CopiedStore : public RecordingStore {
public:
    explicit CopiedStore(const ValueMap& values) {
        for (const auto& [key, value] : values) MemoryStore::write(key, value);
    }
};

class PanelsTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // The launch writes the first-run profile in its first frames; let it settle first.
        host().step(120);
        auto clock = std::make_unique<FixedClock>(0, LocalDate{114, 5, 1});
        clock_ = clock.get();
        Clock::install(std::move(clock));
        Random::shared().seed(7);
    }

    /// The node at the end of a path of tags below `root`, or null.
    static Node* nodeAt(Node* root, std::initializer_list<int> tags) {
        Node* node = root;
        for (int tag : tags) node = node ? node->getChildByTag(tag) : nullptr;
        return node;
    }
    /// Taps the centre of the node as a player would, then lets two frames pass.
    void tapNode(Node* node) {
        ASSERT_NE(node, nullptr);
        host().tap(centreOf(node));
        host().step(2);
    }
    /// Adds an overlay to the running scene as its openers do.
    template <typename T> T* open(T* overlay) {
        EXPECT_NE(overlay, nullptr);
        if (overlay) holder().addLayerToRunningScene(overlay);
        return overlay;
    }
    /// Times a sound effect was started since the test began.
    int timesPlayed(int soundEffectId) {
        int n = 0;
        for (const AudioCall& call : host().audio().calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(soundEffectId);
        return n;
    }
    /// The main screen's button panel as the running screen, blocked as when it opens a panel.
    RefPtr<ScreenLayer> blockedPanel() {
        MainAttachLayer* panel = MainAttachLayer::create();
        holder().replaceScene(panel);
        host().step(1);
        panel->setBackGround(true);
        return RefPtr<ScreenLayer>(panel);
    }
    /// From now on the profile's store records what is written to it; it starts with what the
    /// profile holds.
    RecordingStore& recordStore() {
        auto store = std::make_unique<CopiedStore>(KeyValueStore::shared().dump());
        RecordingStore& ref = *store;
        KeyValueStore::install(std::move(store));
        return ref;
    }

    FixedClock* clock_ = nullptr;
};

} // namespace qh
