// Drops the shell's singletons so that the next getInstance builds each one
// afresh from the installed store. Tests and benchmarks call it between runs;
// the game and its hosts never do.
#pragma once

namespace qh {

class ShellState {
public:
    /// Destroys Global (with its scene holder), Player (with its MusicControl) and DateManger.
    static void reset();
};

} // namespace qh
