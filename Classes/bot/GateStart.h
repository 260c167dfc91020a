// The hosts' shortcut past the front end: starts a gate's game at once, as the
// shop's start button does, with the role the profile last chose and the props
// it holds. Gates are 1..90.
#pragma once

namespace qh {

class GateStart {
public:
    /// Selects the gate and replaces the running scene by its game; false (logged) for a gate
    /// outside 1..90 or a game that cannot be built.
    static bool start(int gateId);
    /// Marks the tutorial game played in the profile: it is still a stand-in that never ends, so
    /// long runs of the bot (the soak, the road) go on past it. The story episodes are tapped through.
    static void passStandIns();
};

} // namespace qh
