// How the bot plays a running game: it watches the hook swing and throws when
// the aim line crosses a target worth taking, asking for less the longer it has
// waited; while the hook pulls a stone it uses a bomb, on a heavy catch the
// strength potion, and near the end of the clock the hourglass, each only when
// the button's count shows one held. Everything is read from the scene and done
// by taps.
#pragma once

#include <random>

#include "Classes/bot/NodeKinds.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace qh {

class BotInput;
class GameControl;
class Hanger;
class Node;
class Target;

class GameRoutine {
public:
    /// Draws its pace (how fast it settles for less) from the bot's source.
    explicit GameRoutine(std::mt19937& random);
    /// Looks at the game and taps at most once.
    void play(GameControl& game, BotInput& input);
    /// Worth 0..4 the bot sees in a static target of the TargetId.
    static int worthOf(int targetId);
    /// Worth the bot asks of a target after swinging that many frames without a throw.
    int worthAsked(int framesWaited) const;

private:
    bool throwIfWorth(GameControl& game, Hanger& hook, BotInput& input);
    bool useProps(GameControl& game, Hanger& hook, BotInput& input);
    bool tapProp(GameControl& game, const char* button, BotInput& input);
    /// Worth of the best target the hook's aim line crosses, -1 when it crosses none.
    int bestWorthOnAim(GameControl& game, const Hanger& hook) const;
    Vec2 freePoint(GameControl& game) const;

    WeakRef<Hanger> hook_;
    int frames_ = 0;
    int waited_ = 0;
    int pace_ = 60;
    WeakRef<Node> lastCatch_;
    bool hourglassUsed_ = false;
    NodeKinds kinds_;
};

} // namespace qh
