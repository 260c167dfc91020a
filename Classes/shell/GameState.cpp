#include "Classes/shell/GameState.h"

#include "Classes/shell/PayService.h"
#include "Classes/shell/ShellState.h"

#include "engine/actions/CallFunc.h"
#include "engine/app/EngineState.h"

namespace qh {

void resetGameState() {
    // The engine first: the shell's singletons are then rebuilt against a fresh engine.
    resetEngineState();
    ShellState::reset();
    PayService::clearSlots();
}

} // namespace qh
