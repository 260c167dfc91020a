/*
 * Sets up a headless game with a bot acting before each frame, then steps it frame by frame until
 * a condition holds or the frames run out. Game state and clock belong to the whole process: the
 * constructor replaces them and the destructor resets them, so two runs must not overlap.
 */
#include "bot/BotRun.h"

#include "Classes/bot/GateStart.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/shell/GameState.h"
#include "engine/base/Clock.h"
#include "engine/store/KeyValueStore.h"

namespace qh {

namespace {
// Hashing the whole tree costs more than the frame; every half second still shows a parting run.
constexpr int kHashEvery = 30;
} // namespace

BotRun::BotRun(uint32_t seed, int gateId, bool firstRun, const std::string& assetRoot) {
    resetGameState();
    Clock::install(std::make_unique<FixedClock>(0, LocalDate{126, 11, 26}));
    HeadlessOptions options;
    options.config.seed = seed;
    options.config.language = Language::English;
    options.config.assetRoot = assetRoot;
    options.config.storePath = dir_.file("profile.sqlite");
    options.draw = false;
    host_ = std::make_unique<HeadlessHost>(options);
    bot_ = std::make_unique<PlayerBot>(seed);
    // Captures this, not the bot, so one put in by newBot() plays from the next frame on.
    host_->setFrameStarter([this](int) { bot_->beforeFrame(); });
    host_->launch(std::make_unique<QuarryhookApplication>());
    if (!firstRun) GateStart::passStandIns();
    if (gateId > 0) GateStart::start(gateId);
}

BotRun::~BotRun() {
    // The host goes first, since its frame starter uses bot_.
    host_.reset();
    bot_.reset();
    resetGameState();
    Clock::install(nullptr);
}

bool BotRun::playUntilResults(int results, int maxFrames, const std::function<void(int)>& eachFrame) {
    // The count is tested before a step, so results already reached cost no frame; playUntil()
    // steps once before its first test.
    for (int i = 0; i < maxFrames && bot_->resultsReached() < results; ++i) {
        host_->step(1);
        if (hashing_ && host_->frame() % kHashEvery == 0) trail_ = (trail_ ^ host_->treeHash()) * 1099511628211ull;
        if (eachFrame) eachFrame(host_->frame());
    }
    return bot_->resultsReached() >= results;
}

bool BotRun::playUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        host_->step(1);
        if (done()) return true;
    }
    return false;
}

ValueMap BotRun::profile() const { return KeyValueStore::shared().dump(); }

} // namespace qh
