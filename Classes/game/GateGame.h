// What the gate needs of the game it is loaded into, beyond what the hook and
// the targets need: the kind of game, the level's settings and, in the
// tutorial game, the taught targets. The game controller provides it; tests
// provide a small one of their own.
#pragma once

#include "Classes/hook/HookGame.h"

namespace qh {

class Target;

class GateGame : public HookGame {
public:
    /// GameLayerType: 1 normal, 2 tutorial, 3 challenge.
    virtual int getType() const = 0;
    /// The coin target.
    virtual void setLeastCoin(int coins) = 0;
    /// Seconds on the clock.
    virtual void setLeaveTime(int seconds) = 0;
    /// The map value: its tens the map, its units the scenery style plus 1.
    virtual void setCurrMapId(int mapId) = 0;
    /// The gate's number within its map, as the caption shows it.
    virtual void setCurrSceneId(int sceneId) = 0;
    /// The TipId shown at the start; 0 none.
    virtual void setTipId(int tipId) = 0;
    /// Tutorial only: a step is taught; the game keeps the largest.
    virtual void setStepNum(int step) {}
    /// Tutorial only: the next taught target; the game takes them from the end.
    virtual void addStepTarget(Target* target) {}
};

} // namespace qh
