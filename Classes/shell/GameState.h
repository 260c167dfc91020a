// The whole game's process-wide state in one place, as engine/app/EngineState
// is for the engine: hosts' tests and every game test fixture call
// resetGameState around each run, so no run sees what an earlier one left
// behind. Depends on engine/app, ShellState and PayService.
#pragma once

namespace qh {

/// Puts the engine back as a fresh process has it (resetEngineState), drops the shell's singletons
/// (ShellState::reset) and empties the purchase service's callback slots.
void resetGameState();

} // namespace qh
