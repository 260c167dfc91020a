#include "Classes/shell/ShellState.h"

#include "Classes/shell/DateManger.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"

namespace qh {

void ShellState::reset() {
    // Global first: its counters and grants reach Player, and Player reaches DateManger.
    Global::instance().reset();
    Player::instance().reset();
    DateManger::instance().reset();
}

} // namespace qh
