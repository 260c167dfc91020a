// Drops the shell's singletons so that the next getInstance builds each one
// afresh from the installed store. Tests and the headless host call it between
// runs; the game itself never does.
#pragma once

namespace qh {

class ShellState {
public:
    /// Destroys Global (with its scene holder), Player (with its MusicControl) and DateManger.
    static void reset();
};

} // namespace qh
