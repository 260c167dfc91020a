/*
 * Keeps one game running on one host for a whole case. The constructor leaves the game null when a
 * step fails or the gate does not hold exactly 60 targets, so callers must check game() before
 * wornOut(), which dereferences it.
 */
#include "bench/support/BusyGameRun.h"

#include "Classes/game/Gate.h"
#include "Classes/shell/ShellState.h"
#include "bench/support/BenchAssets.h"
#include "engine/app/EngineState.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "hosts/headless/HeadlessHost.h"

namespace qh {

BusyGameRun::BusyGameRun() {
    Log::setEcho(false);
    HeadlessOptions options;
    options.draw = false;
    options.config.assetRoot = BenchAssets::root();
    host_ = std::make_unique<HeadlessHost>(options);
    GameControl* started = level_.install() ? BusyGame::start(*host_) : nullptr;
    if (started && started->getGate()->getTargetTotalNum() == BusyGame::kTargets) game_ = started;
}

BusyGameRun::~BusyGameRun() {
    // The director drops its renderer and the game reference goes while the host still lives; the
    // shared state is reset only after that.
    Director::getInstance().setRenderer(nullptr);
    game_ = nullptr;
    host_.reset();
    resetEngineState();
    ShellState::reset();
    Log::setEcho(true);
}

bool BusyGameRun::restart() {
    if (game_) game_->removeFromParent();
    // game_ still holds the old game here, until the assignment below.
    AutoreleasePool::current().drain();
    game_ = BusyGame::start(*host_);
    return game_ != nullptr;
}

bool BusyGameRun::wornOut() const {
    // Of 60 targets, 30 left still counts as busy, 29 does not.
    return game_->getIsGameOver() || game_->getGate()->getTargetTotalNum() < BusyGame::kTargets / 2;
}

std::string BusyGameRun::missing(const std::string& what) {
    return BenchAssets::missing(std::string("busy test gate ") + BusyGame::kGate + " " + what);
}

} // namespace qh
