// A headless game played by the bot from a gate's start: a fresh shell state, a
// fixed date, a store in a temporary file and the shipped assets. Tests step
// it until the bot reaches the results screen and compare what they saw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "support/TempDirectory.h"
#include "Classes/bot/PlayerBot.h"
#include "engine/base/Value.h"
#include "hosts/headless/HeadlessHost.h"

namespace qh {

class BotRun {
public:
    /// A new process state and profile, the application launched and the gate's game started;
    /// gate 0 leaves the bot at the main screen. The profile is past the tutorial and the stories,
    /// unless it is to be a first run's.
    BotRun(uint32_t seed, int gateId, bool firstRun = false);
    ~BotRun();

    /// Steps until the bot has reached `results` results screens or the frames have run out;
    /// true when it got there. `eachFrame` runs after every frame.
    bool playUntilResults(int results, int maxFrames, const std::function<void(int)>& eachFrame = {});
    /// Steps until `done` holds after a frame or the frames have run out; true when it held.
    bool playUntil(const std::function<bool()>& done, int maxFrames);
    /// Whether playUntilResults hashes the tree (costly; off for long runs).
    void setHashing(bool on) { hashing_ = on; }
    /// A new bot of the seed takes over; its count of results screens starts at 0.
    void newBot(uint32_t seed) { bot_ = std::make_unique<PlayerBot>(seed); }
    /// Hash of the trees seen so far, every half second.
    uint64_t trail() const { return trail_; }
    HeadlessHost& host() { return *host_; }
    PlayerBot& bot() { return *bot_; }
    /// The saved profile, key by key.
    ValueMap profile() const;

private:
    TempDirectory dir_{"qh-bot"};
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<PlayerBot> bot_;
    uint64_t trail_ = 1469598103934665603ull;
    bool hashing_ = true;
};

} // namespace qh
