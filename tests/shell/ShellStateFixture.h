// Fixture for the shell's state tests: a fresh memory store, a fixed date
// (1 June 2014), a seeded random source and no shell singletons, before and
// after each test.
#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

#include "Classes/shell/GameState.h"
#include "Classes/shell/ShellState.h"

#include <memory>
#include <string>
#include <vector>

namespace qh {

/// A memory store that records what is done to it: the keys written, in order, among
/// "begin", "commit" and "flush" events; it can be told to fail writes or flushes.
class RecordingStore : public MemoryStore {
public:
    std::vector<std::string> events;
    bool failWrites = false;
    bool failFlush = false;

    /// The keys written, in order, without the other events.
    std::vector<std::string> writes() const {
        std::vector<std::string> keys;
        for (const std::string& e : events) {
            if (e != "begin" && e != "commit" && e != "flush") keys.push_back(e);
        }
        return keys;
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events) n += e == event;
        return n;
    }

    bool flush() override {
        events.push_back("flush");
        return !failFlush && MemoryStore::flush();
    }
    bool beginBatch() override {
        events.push_back("begin");
        return MemoryStore::beginBatch();
    }
    bool commitBatch() override {
        events.push_back("commit");
        return MemoryStore::commitBatch();
    }

protected:
    bool write(const std::string& key, const Value& value) override {
        events.push_back(key);
        return !failWrites && MemoryStore::write(key, value);
    }
};

class ShellStateTest : public ::testing::Test {
protected:
    /// 1 June 2014, whose day stamp is 1140501.
    static constexpr LocalDate kToday{114, 5, 1};
    static constexpr int kTodayStamp = 1140501;

    void SetUp() override {
        resetGameState();
        Clock::install(std::make_unique<FixedClock>(0, kToday));
        auto audio = std::make_unique<SilentAudio>();
        audio_ = audio.get();
        AudioEngine::install(std::move(audio));
        Random::shared().seed(7);
    }

    void TearDown() override { resetGameState(); }

    /// Installs a recording store and returns it (owned by the store slot).
    RecordingStore& installRecordingStore() {
        auto store = std::make_unique<RecordingStore>();
        RecordingStore& ref = *store;
        KeyValueStore::install(std::move(store));
        return ref;
    }

    SilentAudio* audio_ = nullptr;
};

} // namespace qh
