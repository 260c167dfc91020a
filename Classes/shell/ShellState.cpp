#include "shell/ShellState.h"

#include "shell/DateManger.h"
#include "shell/Global.h"
#include "shell/Player.h"

namespace qh {

void ShellState::reset() {
    // Global first: its counters and grants reach Player, and Player reaches DateManger.
    Global::instance().reset();
    Player::instance().reset();
    DateManger::instance().reset();
}

} // namespace qh
